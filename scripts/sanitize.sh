#!/bin/sh
# Builds the package and its tests in build-asan with the address and undefined-behaviour
# sanitizers and runs the whole suite: the first report of any process (a test, or a
# program a test runs) stops it, leaks are reported at its end, and any report fails the
# run. Leaks inside system libraries are suppressed by tests/sanitizer-leaks.supp.
# Usage: scripts/sanitize.sh   (NIMBRA_JOBS limits the jobs of the build and the tests)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-asan"
jobs="${NIMBRA_JOBS:-$(nproc)}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# Reports go to files, one per process, so that none is lost in a child's output.
reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizer-leaks.supp:print_suppressions=0"
# Windows are drawn by SDL's software renderer straight to the X server. Through OpenGL,
# SDL would load Mesa's driver, which leaks at exit from a library already unloaded by
# then, so that no suppression can name it.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# Warnings are the plain build's business: under the sanitizers' instrumentation GCC warns
# of values "maybe uninitialized" inside the standard library.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRA_WARNINGS_AS_ERRORS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j"$jobs"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600 || status=$?

for report in "$reports"/*; do
  [ -e "$report" ] || continue
  echo "sanitizer report $report:"
  cat "$report"
  status=1
done
exit "$status"
