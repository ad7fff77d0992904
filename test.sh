#!/bin/sh
# Installs what is missing, builds with warnings as errors, and runs every test.
set -eu
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-dependencies.sh" --tests
"$top/scripts/build.sh" -DNIMBRA_TESTS=ON -DNIMBRA_WARNINGS_AS_ERRORS=ON
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)" --timeout 300
