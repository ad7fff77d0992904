#!/bin/sh
# Builds the fuzz targets of tests/fuzz in build-fuzz (clang, libFuzzer, the address and
# undefined-behaviour sanitizers) and runs them all at once, each for SECONDS on its seed
# corpus in tests/fuzz/corpus. Any crash, sanitizer report, leak, hang or broken property
# fails the run; the input that shows it is left in build-fuzz/runs/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS]   (45 by default; NIMBRA_JOBS limits the build's jobs)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-45}"
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DNIMBRA_FUZZ=ON >/dev/null
cmake --build "$build" --target nimbra_fuzzers -j"${NIMBRA_JOBS:-$(nproc)}"

# New inputs the fuzzers find go to a corpus of the run, not into the repository's.
runs="$build/runs"
rm -rf "$runs"
# The targets make their working directories on a memory file system where there is one:
# every save is flushed to disk, so the targets that save run twice as fast there.
scratch=$(mktemp -d /dev/shm/nimbra-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
export TMPDIR="$scratch"
for seeds in "$top"/tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  mkdir -p "$runs/$target/found"
  dictionary="$top/tests/fuzz/dictionaries/$target.dict"
  if [ ! -f "$dictionary" ]; then
    echo "fuzz_$target has no dictionary: $dictionary" >&2
    exit 1
  fi
  set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -use_value_profile=1 -print_final_stats=1 \
    -artifact_prefix="$runs/$target/" -dict="$dictionary"
  (
    status=0
    "$build/bin/fuzz_$target" "$@" "$runs/$target/found" "$seeds" >"$runs/$target/log" 2>&1 || status=$?
    echo "$status" >"$runs/$target/status"
  ) &
done
wait

failed=0
for seeds in "$top"/tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  runs_done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$target/log")
  if [ "$(cat "$runs/$target/status")" -eq 0 ]; then
    echo "fuzz_$target: ${runs_done:-?} inputs, no finding"
  else
    echo "fuzz_$target: FINDING (log and input in $runs/$target)"
    # The report from its first line (a sanitizer's, a broken property's or libFuzzer's
    # own), where its stack is, not only the shadow-memory map at its end.
    first=$(grep -n -m1 -E '^==[0-9]+==|runtime error:|^property does not hold|^ALARM:|^ERROR: libFuzzer' \
      "$runs/$target/log" | cut -d: -f1)
    sed -n "${first:-1},\$p" "$runs/$target/log" | head -n 150
    failed=1
  fi
done
exit "$failed"
