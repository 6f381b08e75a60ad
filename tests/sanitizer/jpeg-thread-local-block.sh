#!/bin/bash
# A JPEG test of the sanitizer build passes wherever libjpeg's thread-local block lands. GCC 12's
# runtime takes a block that lies 16 bytes into a page for an old glibc's ("glibc >=2.19
# suspected"), reads a range before it, and LeakSanitizer's tracer crashed scanning that range
# after the test had passed. Here the block is moved there on purpose (small allocations made
# before the program starts), and the test must pass with the environment ctest gives it.
# Usage: jpeg-thread-local-block.sh TEST_PROGRAM SMALL_ALLOCATIONS_LIBRARY TEST_NAME
set -u
program=$1 shifter=$2 test=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
runtime=$(ldd "$program" | awk '/libasan/ {print $3}')
[ -n "$runtime" ] || fail "$program has no AddressSanitizer runtime"

# The runtime's log of the blocks it is handed (verbosity 2), with SMALL_ALLOCATIONS=$1.
blocks() {
  SMALL_ALLOCATIONS=$1 LD_PRELOAD="$runtime:$shifter" ASAN_OPTIONS=verbosity=2 \
    LSAN_OPTIONS=detect_leaks=0 "$program" --gtest_filter="$test" 2>&1 | grep '__tls_get_addr: '
}
# An allocated block is one whose glibc the runtime tries to guess (a block of static TLS says
# so); the first is the one moved.
block=$(blocks 0 | grep -B1 "Can't guess glibc version" |
  sed -n 's/.* tls_beg: \(0x[0-9a-f]*\);.*/\1/p' | sed -n 1p)
[ -n "$block" ] || fail "no allocated thread-local block in the runtime's log of $test"
# Each 8-byte allocation kept moves the next one of the main thread by 32 bytes.
count=$(( ((4096 + 16 - block % 4096) % 4096) / 32 ))
# Read to the end: a reader that stopped at the first match would end the test by SIGPIPE,
# and its temporary folder with it.
[ "$(blocks "$count" | grep -c 'glibc >=2.19 suspected')" -gt 0 ] ||
  fail "$count allocations did not move the block ($block) to 16 bytes into a page"
SMALL_ALLOCATIONS=$count LD_PRELOAD="$runtime:$shifter" "$program" --gtest_filter="$test" ||
  fail "$test fails with its thread-local block 16 bytes into a page"
echo ok
