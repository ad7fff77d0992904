#!/bin/sh
# Builds the package and its tests in build-asan with the address, leak and undefined-
# behaviour sanitizers (float-to-integer overflow included) and runs the whole suite: the
# first report of any process (a test, or a program a test runs) stops it, leaks are
# reported at its end, and any report fails the run, whatever the exit status of the
# process that made it. Before the suite, a fault of each kind proves that its report
# reaches the report files. Leaks inside system libraries are suppressed by
# tests/sanitizer-leaks.supp.
# Usage: scripts/sanitize.sh   (NIMBRA_JOBS limits the jobs of the build and the tests)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-asan"
jobs="${NIMBRA_JOBS:-$(nproc)}"
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# GCC keeps the address and the undefined-behaviour runtimes in two shared libraries, each
# with its own copy of the report code, and the second never learns log_path: its reports
# go to standard error, where a test reading a program's output loses them. Linked into
# each program as one, both report to the files; the modules a program loads (the window
# module) are linked without a copy and use the program's, whose entry points it exports.
runtimes="-static-libasan -static-libubsan"
program_linking="$runtimes -Wl,--export-dynamic-symbol=__asan_* -Wl,--export-dynamic-symbol=__ubsan_*"

# Reports go to files, one per process, so that none is lost in a child's output.
reports="$build/sanitizer-reports"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizer-leaks.supp:print_suppressions=0"
# Windows are drawn by SDL's software renderer straight to the X server. Through OpenGL,
# SDL would load Mesa's driver, which leaks at exit from a library already unloaded by
# then, so that no suppression can name it. The plain suite draws them the default way.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# Each kind of fault, made by a tiny program built and run the way the suite's are, must
# leave a report naming it; the program itself ends with status 0 or the sanitizer's.
faults="$build/sanitizer-faults"
mkdir -p "$faults"
c++ $sanitizers $runtimes -fPIC -shared "$top/tests/sanitizer/SanitizerFaultModule.cpp" -o "$faults/fault-module.so"
c++ $sanitizers $program_linking "$top/tests/sanitizer/SanitizerFaults.cpp" -o "$faults/sanitizer_faults" -ldl
proven=0
for fault in "over-read:ERROR: AddressSanitizer: heap-buffer-overflow" "leak:ERROR: LeakSanitizer: detected memory leaks" \
  "signed-overflow:runtime error: signed integer overflow" "float-cast-overflow:is outside the range of representable values" \
  "module-overflow:runtime error: signed integer overflow"; do
  kind=${fault%%:*}
  expected=${fault#*:}
  rm -rf "$reports"
  mkdir -p "$reports"
  "$faults/sanitizer_faults" "$kind" "$faults/fault-module.so" >/dev/null 2>"$faults/$kind.stderr" || true
  if cat "$reports"/* 2>/dev/null | grep -q "$expected"; then
    proven=$((proven + 1))
  else
    echo "sanitizer check: a $kind fault left no report with \"$expected\" in $reports" >&2
    cat "$faults/$kind.stderr" >&2
  fi
done
[ "$proven" -eq 5 ] || exit 1
echo "sanitizer check: every kind of fault reaches the report files"
rm -rf "$reports"
mkdir -p "$reports"

# Warnings are the plain build's business: under the sanitizers' instrumentation GCC warns
# of values "maybe uninitialized" inside the standard library.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRA_WARNINGS_AS_ERRORS=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$program_linking" \
  -DCMAKE_MODULE_LINKER_FLAGS="$runtimes" -DCMAKE_SHARED_LINKER_FLAGS="$runtimes" -DNIMBRA_MODULE_DEFINES_ALL=OFF >/dev/null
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
