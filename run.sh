#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on a sample test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and the tools the README names (vrtdump, vrtsample, vrtxlsread, tilewarp_demo).
cmake --build build --target vrt vrtdump vrtsample vrtxlsread tilewarp_demo
if [ $# -eq 0 ]; then
  set -- samples/slow-maintained-load.vrt   # the sample test
fi
exec build/bin/vrt "$@"
