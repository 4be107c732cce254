#!/bin/sh
# The save key moved away and put back, with the real game: without it the game says so (an error in the
# log), plays from the start and neither moves nor writes over a save; with it back, the progress returns.
# Usage: key-restore.sh PROGRAM DATA_DIR
set -u
program=$1
data=$2
rm -rf "$data" "$data.key" "$data.before"
field() { echo "$1" | grep -o "\"$2\":[0-9]*"; }
played=$("$program" --headless --no-draw --autoplay --levels 3 --seed 5 --data-dir "$data" --summary) || {
    echo "the autoplayed run failed"; exit 1; }
[ "$(field "$played" normal_level)" != '"normal_level":1' ] || { echo "no level was won: $played"; exit 1; }

mv "$data/save.key" "$data.key"
# The records and their kept versions; the analytics' events file grows with every run.
mkdir "$data.before" && cp -p "$data"/*.json "$data"/*.json.* "$data.before/"
without=$("$program" --headless --autoplay --frames 900 --seed 5 --data-dir "$data" --summary) || {
    echo "the run without the key failed"; exit 1; }
[ "$(field "$without" normal_level)" = '"normal_level":1' ] || { echo "it did not start afresh: $without"; exit 1; }
grep -q "\[error\] the save key .* is missing" "$data/moo-barrage.log" || { echo "no error in the log"; exit 1; }
[ ! -e "$data/save.key" ] || { echo "a new key was made"; exit 1; }
for f in "$data.before"/*; do
    cmp -s "$f" "$data/$(basename "$f")" || { echo "$(basename "$f") was changed"; exit 1; }
done
if ls "$data" | grep -q damaged; then echo "something was moved aside"; exit 1; fi

mv "$data.key" "$data/save.key"
back=$("$program" --headless --frames 30 --data-dir "$data" --summary) || { echo "the run with the key back failed"; exit 1; }
for f in normal_level coins gems; do
    [ "$(field "$played" $f)" = "$(field "$back" $f)" ] || { echo "the $f did not come back: $played / $back"; exit 1; }
done
echo "$played"
echo "$back"
