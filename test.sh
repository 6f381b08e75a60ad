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
# The tests get a temporary folder of their own (and Qt a runtime folder of its own beside it),
# which must be empty when they are done: a test removes what it makes, also when it fails.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/tmp" "$scratch/runtime"
status=0
# In parallel by the core count; the tests that time what they watch are marked to run alone.
TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
if [ -n "$(ls -A "$scratch/tmp")" ]; then
  echo "test.sh: the tests left this in the temporary folder:" >&2
  ls -Ab "$scratch/tmp" >&2
  status=1
fi
exit "$status"
