#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
# VRT_SANITIZE=1 builds in build-sanitize/ with AddressSanitizer and UBSan instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup

build=build
# A warning fails the build here whatever an earlier configure chose.
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVRT_WARNINGS_AS_ERRORS=ON)
if [ "${VRT_SANITIZE:-0}" = "1" ]; then
  build=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DVRT_SANITIZE=ON -DVRT_WARNINGS_AS_ERRORS=ON)
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
fi

cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
# In parallel by the core count; the tests that time what they watch are marked to run alone.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
