#!/bin/sh
# Autoplayed levels leave each match in the analytics file with its six parameters, and the level reached
# in the local leaderboard.
# Usage: analytics-and-leaderboard.sh PROGRAM DATA_DIR   (exit 77: no sqlite3 to read the leaderboard)
set -u
program=$1
data=$2
command -v sqlite3 >/dev/null || { echo "no sqlite3 here to read the leaderboard"; exit 77; }
rm -rf "$data" && mkdir -p "$data"
summary=$("$program" --headless --no-draw --autoplay --levels 3 --seed 1 --data-dir "$data" --summary) || {
    echo "the run failed"; exit 1; }
field() { echo "$summary" | grep -o "\"$1\":[0-9]*" | cut -d: -f2; }
ended=$(($(field levels_won) + $(field levels_lost)))
matches=$(grep -c '"event":"match_played"' "$data/analytics.jsonl")
[ "$matches" = "$ended" ] && [ "$ended" -eq 3 ] || { echo "$matches matches in the file for $ended levels ended"; exit 1; }
# The parameters, in their order, with the level a number and the time a text.
pattern='"parameters":{"match_result":"match_(won|lost)","level":[0-9]+,"mode":"(Normal|Endless)","time":"[0-9]+","skin":"[^"]+","weapon":"[^"]+"}'
whole=$(grep '"event":"match_played"' "$data/analytics.jsonl" | grep -cE "$pattern")
[ "$whole" = "$matches" ] || { grep match_played "$data/analytics.jsonl"; echo "a match lacks a parameter"; exit 1; }
# The last win names the level that comes next: the Normal level reached.
last=$(grep '"match_result":"match_won"' "$data/analytics.jsonl" | tail -1 | grep -o '"level":[0-9]*' | cut -d: -f2)
[ "$last" = "$(field normal_level)" ] || { echo "the last win names level $last, the run reached $(field normal_level)"; exit 1; }
best=$(sqlite3 "$data/leaderboards.db" "SELECT score FROM scores WHERE board = 'moo.normal';")
[ "$best" = "$(field normal_level)" ] || { echo "the leaderboard holds '$best', the run reached $(field normal_level)"; exit 1; }
echo "$matches matches; the leaderboard holds level $best"
