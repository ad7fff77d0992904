#!/bin/sh
# Installs what is missing, builds, and runs the plotter in your own copy of the sample
# directory (zepho --sample makes it on first use, so that frames and settings never
# change the repository). Arguments go to zepho.
set -eu
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install-dependencies.sh"
"$top/scripts/build.sh" -DNIMBRA_TESTS=OFF

if [ ! -x "$top/build/bin/zepho" ]; then
  echo "run.sh: the plotter zepho is not built yet." >&2
  exit 1
fi
exec "$top/build/bin/zepho" --sample "$@"
