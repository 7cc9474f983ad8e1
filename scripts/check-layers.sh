#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every #include "..." of the program's folders against the layers of
# docs/ARCHITECTURE.md: a folder includes only itself and the layers below it, and the
# half without Qt includes no Qt header. Within the drawing engine (raster/), the pieces reach the
# pixel target and the rules, never the surface, and no files include each other, directly or
# through others. Prints each breach and fails when there is one.
# Run from anywhere; ctest runs it as CheckLayers.
set -euo pipefail
cd "$(dirname "$0")/.."

# Breaches known and allowed for now, "file include" one a line. Each line is work left to
# do: empty this list as the code comes into line, never add to it lightly.
ALLOWED_FOR_NOW='
'

# The layers from the bottom up, a folder each, as the root CMakeLists.txt adds them: a folder
# includes only itself and the folders before it. The first eleven build without Qt.
layers=(platform net resources raster vector settings views fractals explore picture dialogcore
        pdf qtplatform widgets ribbon hosting dialogs app)
qt_free_layers=11

# The folders before LAYER and LAYER itself, as an extended regular expression.
reachable_from() {
    local reachable=""
    for layer in "${layers[@]}"; do
        reachable="${reachable:+$reachable|}$layer"
        if [ "$layer" = "$1" ]; then
            echo "^($reachable)/"
            return
        fi
    done
}

allowed_for() {
    case "$1" in
    # Within the drawing engine, the pieces reach the pixel target and the rules, never the
    # surface that chooses between them, which nothing of the engine includes.
    raster/PixelRows.h) echo "^platform/" ;;
    raster/rules/*) echo "^(platform/|raster/PixelRows\.h$|raster/rules/)" ;;
    raster/fast/*) echo "^(platform/|raster/PixelRows\.h$|raster/rules/|raster/fast/)" ;;
    # The renderer draws with the half without Qt and writes PDF with Qt's writer.
    tools/render/*) echo "^($(IFS='|'; echo "${layers[*]:0:$qt_free_layers}")|pdf|tools/render)/" ;;
    */*) reachable_from "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

qt_free() {
    case "$1" in
    tools/render/*) return 0 ;;
    esac
    local folder=${1%%/*}
    for layer in "${layers[@]:0:$qt_free_layers}"; do
        [ "$folder" = "$layer" ] && return 0
    done
    return 1
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##')
fi

breaches=0
for file in $files; do
    pattern=$(allowed_for "$file")
    [ -n "$pattern" ] || continue
    [ -f "$file" ] || continue
    while IFS= read -r include; do
        if [[ "$include" =~ $pattern ]]; then
            continue
        fi
        if grep -qxF "$file $include" <<<"$ALLOWED_FOR_NOW"; then
            continue
        fi
        echo "$file: includes $include, a layer it may not reach"
        breaches=$((breaches + 1))
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
    if qt_free "$file"; then
        while IFS= read -r include; do
            echo "$file: includes <$include> in the half without Qt"
            breaches=$((breaches + 1))
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[^>]*)>.*/\1/p' "$file")
    fi
done

# No loop among the engine's includes: tsort orders the files by what they include and names
# the files of a loop when there is one (two headers that include each other build only by
# the accident of which comes first).
engine_includes=$(for file in $files; do
    case "$file" in
    raster/*) [ -f "$file" ] || continue ;;
    *) continue ;;
    esac
    sed -nE 's#^[[:space:]]*\#[[:space:]]*include[[:space:]]*"(raster/[^"]+)".*#\1#p' "$file" |
        while IFS= read -r include; do echo "$file $include"; done
done)
if [ -n "$engine_includes" ] && ! loop=$(tsort <<<"$engine_includes" 2>&1 >/dev/null); then
    echo "raster/: files include each other in a loop:"
    sed -n 's/^tsort: //p' <<<"$loop" | grep -v 'input contains a loop' | sed 's/^/  /'
    breaches=$((breaches + 1))
fi

# A line of the allowed list that no longer happens is stale: say so, to keep the list short.
while read -r file include; do
    [ -n "$file" ] || continue
    if [ ! -f "$file" ] || ! grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${include}\"" "$file"; then
        echo "note: '$file $include' is allowed for now but no longer happens; drop it from the list"
    fi
done <<<"$ALLOWED_FOR_NOW"

if [ "$breaches" -gt 0 ]; then
    echo "$breaches include(s) break the layers"
    exit 1
fi
echo "layers: every include keeps to its layer"
