#!/bin/sh
# A small balance report: two seeds of two levels, with losses passed and real, make a CSV with a row
# per level, a career and a PNG chart (no Endless runs: those play the hundred levels before it).
# Usage: balance-report.sh PROGRAM DIR
set -u
program=$1
dir=$2
rm -rf "$dir"
"$program" --balance-report "$dir" --levels 1-2 --seeds 2 --endless-runs 0 || { echo "the report failed"; exit 1; }
cat "$dir/balance.csv"
[ "$(wc -l < "$dir/balance.csv")" -eq 3 ] || { echo "not a header and two levels"; exit 1; }
grep -q "^1,2," "$dir/balance.csv" && grep -q "^2,2," "$dir/balance.csv" || { echo "a level lacks its two runs"; exit 1; }
[ "$(wc -l < "$dir/career.csv")" -eq 3 ] || { echo "not a career row per real-loss run"; exit 1; }
grep -q "^1,2,.*,2,[01]\.[0-9]*,[0-9.]*,[0-9.]*,[0-9.]*,[0-9.]*,[0-9.]*,[0-9.]*,[01]$" "$dir/balance.csv" || { echo "level 1 lacks its real-loss runs"; exit 1; }
[ "$(head -c 8 "$dir/balance.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG chart"; exit 1; }
