#!/bin/sh
# The layer check on a copy of the tree: it passes as it is, and fails, naming the file, once a model
# file includes an interface header.
set -eu
check="$1"
tree="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$tree/src" "$work/src"
cmake -DSOURCE_DIR="$work" -P "$check" > "$work/clean.log" 2>&1 || { cat "$work/clean.log"; echo "the tree as it is fails the layer check"; exit 1; }
printf '#include "ui/UIManager.h"\n' >> "$work/src/economy/WalletManager.cpp"
if cmake -DSOURCE_DIR="$work" -P "$check" > "$work/backward.log" 2>&1; then
    echo "a model file including an interface header passed the layer check"
    exit 1
fi
grep -q "src/economy/WalletManager.cpp includes ui/UIManager.h, a layer above its own" "$work/backward.log" || {
    cat "$work/backward.log"
    exit 1
}
