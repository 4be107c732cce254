#!/bin/sh
# A small balance report: two runs of two levels make a CSV with a row per level and a PNG chart.
# Usage: balance-report.sh PROGRAM DIR
set -u
program=$1
dir=$2
rm -rf "$dir"
"$program" --balance-report "$dir" --levels 1-2 --seeds 2 || { echo "the report failed"; exit 1; }
cat "$dir/balance.csv"
[ "$(wc -l < "$dir/balance.csv")" -eq 3 ] || { echo "not a header and two levels"; exit 1; }
grep -q "^1,2," "$dir/balance.csv" && grep -q "^2,2," "$dir/balance.csv" || { echo "a level lacks its two runs"; exit 1; }
[ "$(head -c 8 "$dir/balance.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG chart"; exit 1; }
