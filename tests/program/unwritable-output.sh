#!/bin/sh
# A file the run cannot write is refused before the run, with exit code 1 and a line naming the flag and file.
# Usage: unwritable-output.sh PROGRAM
set -u
for flag in --screenshot --record-audio; do
    said=$("$1" --headless --frames 5 "$flag" /nonexistent-folder/out 2>&1)
    code=$?
    [ $code -eq 1 ] || { echo "$flag: exit code $code, not 1"; exit 1; }
    echo "$said" | grep -q -- "$flag /nonexistent-folder/out cannot be written" || { echo "$flag: $said"; exit 1; }
done
