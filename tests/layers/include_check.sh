#!/bin/sh
# Compiles a file that includes one header with a target's include folders and checks the outcome:
#   include_check.sh COMPILER FLAGS_FILE HEADER reached|refused
compiler=$1 flags=$2 header=$3 expected=$4
out=$(printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -fsyntax-only "@$flags" -x c++ - 2>&1)
status=$?
case $expected in
  reached)
    [ $status -eq 0 ] && exit 0
    echo "$header should compile here:"; echo "$out"; exit 1 ;;
  refused)
    if [ $status -ne 0 ] && printf '%s\n' "$out" | grep -q "fatal error: .*: No such file or directory"; then exit 0; fi
    echo "$header should be out of reach here:"; echo "$out"; exit 1 ;;
esac
echo "usage: include_check.sh COMPILER FLAGS_FILE HEADER reached|refused" >&2
exit 2
