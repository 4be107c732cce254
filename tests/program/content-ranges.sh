#!/bin/sh
# The edges of the tuning ranges that decide whether a level can end, with the real game on edited content:
# a value at an edge plays (autoplayed levels end); one past it is refused naming its field, and the
# default it falls back on plays too.
# Usage: content-ranges.sh PROGRAM CONTENT_DIR WORK_DIR
set -u
program=$1
content=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
status=0
# case NAME PYTHON_EDIT EXPECTED_LOG (empty: no complaint)
try() {
    name=$1 edit=$2 expect=$3
    copy="$work/$name"
    cp -r "$content" "$copy"
    python3 -c "
import json
p='$copy/gameplay/spawners.json'; s=json.load(open(p))
o='$copy/gameplay/orbs.json'; b=json.load(open(o))
$edit
json.dump(s, open(p, 'w')); json.dump(b, open(o, 'w'))" || { echo "$name: the content cannot be edited"; exit 1; }
    out=$(MOO_CONTENT_DIR="$copy" "$program" --headless --no-draw --autoplay --levels 2 --frames 30000 --seed 3 \
        --data-dir "$copy.data" --summary 2>"$copy.log")
    won=$(echo "$out" | grep -o '"levels_won":[0-9]*' | cut -d: -f2)
    lost=$(echo "$out" | grep -o '"levels_lost":[0-9]*' | cut -d: -f2)
    if [ "$(( ${won:-0} + ${lost:-0} ))" -ne 2 ]; then echo "$name: the levels did not end: $out"; status=1; fi
    if [ -n "$expect" ]; then
        grep -q "$expect" "$copy.log" || { echo "$name: no line names $expect"; status=1; }
    elif grep -q "gameplay/.*json" "$copy.log"; then
        echo "$name: a value at the edge is refused"; grep "gameplay/" "$copy.log"; status=1
    fi
}
try height-lowest "s['normal']['height'] = 2.5" ""
try height-highest "s['normal']['height'] = 5.5" ""
try height-too-low "s['normal']['height'] = 1.0" "normal.height"
try height-too-high "s['normal']['height'] = 7.0" "normal.height"
try weight-lightest "for t in b['orbTemplates']: t['weight'] = 1" ""
try weight-none "for t in b['orbTemplates']: t['weight'] = 0" "orbTemplates\[0\].weight"
exit $status
