#!/bin/sh
# Saves the game may not read (run as another, unprivileged user: root reads everything) are no damage:
# the game says so, plays, and nothing is moved or written over; the owner's next start has it all.
# Usage: unreadable-saves.sh PROGRAM DATA_DIR   (exit 77: no unprivileged user to run as)
set -u
program=$1
data=$2
rm -rf "$data" "$data.before"
command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ] || { echo "needs root and setpriv to run as nobody"; exit 77; }
field() { echo "$1" | grep -o "\"$2\":[0-9]*"; }
played=$("$program" --headless --no-draw --autoplay --levels 2 --seed 5 --data-dir "$data" --summary) || {
    echo "the autoplayed run failed"; exit 1; }
mkdir "$data.before" && cp -p "$data"/* "$data.before/"
chmod 0733 "$data"  # another user may pass through and write, and read nothing
other=$(setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$program" --headless --autoplay --frames 600 --seed 5 --data-dir "$data" --summary 2>"$data.stderr") || {
    cat "$data.stderr"; echo "the run as another user failed"; exit 1; }
grep -q "\[error\].*cannot be read" "$data.stderr" || { cat "$data.stderr"; echo "no error says why"; exit 1; }
for f in "$data.before"/*; do
    name=$(basename "$f")
    [ "$name" = moo-barrage.log ] && continue
    cmp -s "$f" "$data/$name" || { echo "$name was changed"; exit 1; }
done
if ls "$data" | grep -q damaged; then echo "something was moved aside"; exit 1; fi
chmod 0700 "$data"
back=$("$program" --headless --frames 30 --data-dir "$data" --summary) || { echo "the owner's run failed"; exit 1; }
for f in normal_level coins; do
    [ "$(field "$played" $f)" = "$(field "$back" $f)" ] || { echo "the $f is not there: $played / $back"; exit 1; }
done
echo "$other"
