#!/bin/sh
# Configures and builds the package in build/, as a Release build unless the arguments
# say otherwise. Extra arguments go to CMake.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$top/build" -j"$(nproc)"
