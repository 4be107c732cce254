#!/bin/sh
# Installs the build into a fresh prefix, checks the desktop entry and the AppStream metainfo with
# their validators and the icons at each size, then plays a headless level with the installed
# program from another folder: it must read its content from the prefix, not the source tree.
# Usage: install.sh BUILD_DIR WORK_DIR APP_ID
set -u
build=$1
work=$2
id=$3
prefix="$work/prefix"
rm -rf "$work"
mkdir -p "$work/elsewhere"
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps desktop"; exit 1; }
done
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"; echo "cmake --install failed"; exit 1; }

program="$prefix/bin/moo-barrage"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
for f in "$program" "$desktop" "$metainfo" "$prefix/share/moo-barrage/art/cow/body.svg" \
         "$prefix/share/moo-barrage/locale/ru.json" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -e "$f" ] || { echo "not installed: $f"; exit 1; }
done
for size in 16 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$png" ] || { echo "no ${size}px icon"; exit 1; }
    # The PNG's own header says its width and height (bytes 17 to 24).
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "the ${size}px icon is $dims"; exit 1; }
done
desktop-file-validate "$desktop" || { echo "desktop-file-validate refuses $desktop"; exit 1; }
# --no-net: the screenshots' addresses are not fetched in a test.
appstreamcli validate --no-net "$metainfo" || { echo "appstreamcli refuses $metainfo"; exit 1; }
grep -q "<caption>" "$metainfo" && grep -q "<release version=" "$metainfo" || {
    echo "the metainfo has no screenshot captions or no release"; exit 1; }

cd "$work/elsewhere" || exit 1
summary=$(env -u MOO_CONTENT_DIR "$program" --headless --no-draw --autoplay --levels 1 --seed 3 \
    --data-dir "$work/data" --summary) || { echo "the installed program failed"; exit 1; }
echo "$summary"
field() { echo "$summary" | grep -o "\"$1\":[0-9]*" | cut -d: -f2; }
ended=$(( $(field levels_won) + $(field levels_lost) ))
[ "$ended" -eq 1 ] || { echo "the installed program ended $ended levels, not 1"; exit 1; }
content=$(sed -n 's/.*Content from \(.*\)$/\1/p' "$work/data/moo-barrage.log" | tail -n 1)
[ "$(realpath "$content")" = "$(realpath "$prefix/share/moo-barrage")" ] || {
    echo "the installed program read its content from \"$content\", not the prefix"; exit 1; }
if grep -qi "missing\|placeholder\|cannot be read" "$work/data/moo-barrage.log"; then
    grep -i "missing\|placeholder\|cannot be read" "$work/data/moo-barrage.log"; echo "the log reports missing content"; exit 1
fi
