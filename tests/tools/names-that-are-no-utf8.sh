#!/bin/bash
# vrtdump on a data file whose name is GBK bytes (as copied from a Windows disk): it is opened,
# and what the tool writes is written under the very names given, nothing under any other.
# Usage: names-that-are-no-utf8.sh VRTDUMP FIXTURE
set -u
tool=$1 fixture=$2
dir=$(mktemp -d)
plain=$(mktemp -d)
trap 'rm -rf "$dir" "$plain"' EXIT
input="$dir/$(printf '\xb2\xe2\xca\xd4').vrt"   # "测试.vrt" in GBK
saved="$dir/$(printf '\xc1\xed\xb4\xe6').vrt"   # "另存.vrt"
report="$dir/$(printf '\xb1\xa8\xb8\xe6').pdf"  # "报告.pdf"
cp "$fixture" "$input"
fail() { echo "FAIL: $*" >&2; exit 1; }
"$tool" "$input" > /dev/null || fail "the data file was not opened"
"$tool" --save-as "$saved" "$input" || fail "--save-as failed"
# The same save under plain names, for the bytes it must write.
cp "$fixture" "$plain/in.vrt"
"$tool" --save-as "$plain/out.vrt" "$plain/in.vrt" || fail "the save under plain names failed"
cmp -s "$plain/out.vrt" "$saved" || fail "the saved file differs from the save under plain names"
QT_QPA_PLATFORM=offscreen "$tool" --report pdf "$report" "$input" 2> /dev/null ||
    fail "--report pdf failed"
[ -s "$report" ] || fail "no report under its own name"
count=$(find "$dir" -mindepth 1 | wc -l)
[ "$count" -eq 3 ] || { ls -b "$dir" >&2; fail "files under other names"; }
echo ok
