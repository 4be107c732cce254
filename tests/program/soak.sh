#!/bin/sh
# Autoplayed levels without drawing, then a second start on the same saves: the run ends normally
# and the saves it left read back to the same progress and money.
# Usage: soak.sh PROGRAM DATA_DIR LEVELS
set -u
program=$1
data=$2
levels=$3
rm -rf "$data"
first=$("$program" --headless --no-draw --autoplay --levels "$levels" --seed 5 --data-dir "$data" --summary) || {
    echo "the autoplayed run failed"; exit 1; }
again=$("$program" --headless --frames 1 --data-dir "$data" --summary) || { echo "the second start failed"; exit 1; }
echo "$first"
echo "$again"
field() { echo "$1" | grep -o "\"$2\":[0-9]*"; }
ended=$(( $(field "$first" levels_won | cut -d: -f2) + $(field "$first" levels_lost | cut -d: -f2) ))
[ "$ended" -eq "$levels" ] || { echo "$ended levels ended, not $levels"; exit 1; }
for f in normal_level coins gems; do
    [ -n "$(field "$first" $f)" ] && [ "$(field "$first" $f)" = "$(field "$again" $f)" ] || {
        echo "the saved $f did not read back"; exit 1; }
done
if grep -qi "corrupt\|cannot be read" "$data/moo-barrage.log"; then echo "the log reports a bad save"; exit 1; fi
