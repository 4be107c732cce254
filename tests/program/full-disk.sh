#!/bin/sh
# A disk that fills up during play, with the real game on a small memory disk of its own: every save fails
# with an error line while play goes on, and once there is room again the game is saved whole.
# Usage: full-disk.sh PROGRAM DATA_DIR   (exit 77: no memory disk can be mounted here)
set -u
program=$1
data=$2
# The last run's output goes first: the wait below must not find that run's error line before this
# run's game has opened (and emptied) the file.
rm -rf "$data" "$data.summary" "$data.stderr" && mkdir -p "$data"
mount -t tmpfs -o size=8m,mode=0700 tmpfs "$data" 2>/dev/null || { echo "a memory disk cannot be mounted"; exit 77; }
trap 'umount "$data"' EXIT
field() { echo "$1" | grep -o "\"$2\":[0-9]*"; }
"$program" --headless --no-draw --autoplay --levels 1 --seed 5 --data-dir "$data" --summary >/dev/null || {
    echo "the first run failed"; exit 1; }
dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null
# Levels enough that room comes back while the game still plays, however loaded the machine: the
# save at its end must find the room. The last run's log goes first: the wait below could read
# its error line before this run's shell has opened the file afresh.
rm -f "$data.stderr" "$data.summary"
"$program" --headless --no-draw --autoplay --levels 8 --seed 6 --data-dir "$data" --summary \
    >"$data.summary" 2>"$data.stderr" &
game=$!
waited=0
# A warning that a kept version could not be made can say so first; the wait is for the save's error.
until grep -q "\[error\].*No space left" "$data.stderr" 2>/dev/null; do
    sleep 0.2
    waited=$((waited + 1))
    [ $waited -lt 300 ] || { kill $game; cat "$data.stderr"; echo "no save failed on the full disk"; exit 1; }
done
rm "$data/filler"
wait $game || { cat "$data.stderr"; echo "the run on the full disk failed"; exit 1; }
played=$(cat "$data.summary")
grep -q "\[error\].*No space left" "$data.stderr" || { echo "no error line says the disk is full"; exit 1; }
again=$("$program" --headless --frames 30 --data-dir "$data" --summary) || { echo "the next start failed"; exit 1; }
for f in normal_level coins gems; do
    [ "$(field "$played" $f)" = "$(field "$again" $f)" ] || { echo "the $f was not saved: $played / $again"; exit 1; }
done
echo "$played"
