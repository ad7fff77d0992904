#!/bin/sh
# Installs the Debian packages the package needs that are not installed yet.
# Usage: scripts/install-dependencies.sh [--tests | --benchmarks]
# --benchmarks adds what the side-by-side figures of the read-me are taken with; none of
# it is needed to build.
set -eu

packages="g++ cmake make pkg-config libpng-dev libgif-dev zlib1g-dev libsdl2-dev console-setup-linux"
if [ "${1:-}" = "--tests" ]; then
  packages="$packages libgtest-dev libgmock-dev libbenchmark-dev"
  # clang and its runtimes (libFuzzer, the sanitizers) build the fuzz targets.
  packages="$packages xvfb xauth libxtst-dev libsixel-bin xterm kitty tmux man-db groff-base dpkg-dev clang libclang-rt-dev"
  # chromium, its driver and python3's static web server show the watch's web page.
  packages="$packages chromium chromium-driver python3"
elif [ "${1:-}" = "--benchmarks" ]; then
  packages="$packages libgtest-dev libgmock-dev libbenchmark-dev python3-matplotlib hyperfine"
fi

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "These packages are missing and there is no sudo to install them:$missing" >&2
  exit 1
fi
# Another package manager run (an upgrade started at boot, a software centre) may hold
# apt's locks for a while: wait for it, as a person would, rather than fail at once.
# apt-get waits for the lock of dpkg itself when told to; the lock of the package lists
# it does not wait for, so the update is tried again while that lock is what stops it.
lock_wait=600
lock_poll=5
update_lists() {
  waited=0
  while :; do
    status=0
    output=$($run apt-get -o DPkg::Lock::Timeout="$lock_wait" update -qq 2>&1) || status=$?
    if [ "$status" -ne 0 ] && [ "$waited" -lt "$lock_wait" ]; then
      case "$output" in
        *"Could not get lock"*)
          [ "$waited" -eq 0 ] && echo "Waiting for another package manager run to finish..." >&2
          sleep "$lock_poll"
          waited=$((waited + lock_poll))
          continue
          ;;
      esac
    fi
    [ -n "$output" ] && printf '%s\n' "$output" >&2
    return "$status"
  done
}

echo "Installing:$missing"
update_lists
DEBIAN_FRONTEND=noninteractive $run apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq $missing
