#!/bin/sh
# Installs what is missing, builds, and runs the plotter on a copy of the sample
# directory (made on first use, so that frames and settings never change the repository).
set -eu
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-dependencies.sh"
"$top/scripts/build.sh"

work="${NIMBRA_WORK:-${XDG_DATA_HOME:-$HOME/.local/share}/nimbra/sample}"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  cp -R "$top/sample/." "$work/"
  echo "Made a working directory for the plotter: $work"
fi
if [ ! -x "$top/build/bin/zepho" ]; then
  echo "The plotter zepho is not built yet." >&2
  exit 1
fi
cd "$work"
exec "$top/build/bin/zepho" "$@"
