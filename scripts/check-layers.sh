#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every #include "..." of the program's folders against the layer rules CMake writes
# from the libraries' links (cmake/LayerRules.cmake): a folder includes only itself and the
# folders of the libraries its library links, directly or through others, so the includes are
# as strict as the build; the half without Qt includes no Qt header. Within the drawing engine
# (raster/), the pieces reach the pixel target and the rules, never the surface; and no files
# of the program include each other, directly or through others. Prints each breach and fails
# when there is one.
# Usage: check-layers.sh [layer-rules.txt]; by default the release build's
# (build/release/layer-rules.txt, written when that build is configured). ctest runs it as
# CheckLayers with its own build's rules.
set -euo pipefail
cd "$(dirname "$0")/.."

rules_file=${1:-build/release/layer-rules.txt}
if [ ! -f "$rules_file" ]; then
    echo "check-layers: no layer rules at $rules_file: configure a build first (make configure)"
    exit 2
fi

# Breaches known and allowed for now, "file include" one a line. Each line is work left to
# do: empty this list as the code comes into line, never add to it lightly.
ALLOWED_FOR_NOW='
'

# The rules: each folder's allowed folders as an extended regular expression, and whether
# its files may include Qt.
declare -A allowed_folders qt_allowed
folders=()
while read -r folder qt reachable; do
    case "$folder" in '' | '#'*) continue ;; esac
    folders+=("$folder")
    allowed_folders[$folder]="^(${reachable// /|})/"
    qt_allowed[$folder]=$([ "$qt" = qt ] && echo yes || echo no)
done <"$rules_file"

# The folder of the rules a file belongs to: the longest one its path begins with.
rule_folder() {
    local best=""
    for folder in "${folders[@]}"; do
        if [[ "$1" == "$folder"/* && ${#folder} -gt ${#best} ]]; then
            best=$folder
        fi
    done
    echo "$best"
}

allowed_for() {
    case "$1" in
    # Within the drawing engine, the pieces reach the pixel target and the rules, never the
    # surface that chooses between them, which nothing of the engine includes.
    raster/PixelRows.h) echo "^platform/" ;;
    raster/rules/*) echo "^(platform/|raster/PixelRows\.h$|raster/rules/)" ;;
    raster/fast/*) echo "^(platform/|raster/PixelRows\.h$|raster/rules/|raster/fast/)" ;;
    *) echo "${allowed_folders[$2]}" ;;
    esac
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##')
fi

breaches=0
program_includes=""
for file in $files; do
    folder=$(rule_folder "$file")
    [ -n "$folder" ] || continue
    [ -f "$file" ] || continue
    pattern=$(allowed_for "$file" "$folder")
    while IFS= read -r include; do
        program_includes+="$file $include"$'\n'
        if [[ "$include" =~ $pattern ]]; then
            continue
        fi
        if grep -qxF "$file $include" <<<"$ALLOWED_FOR_NOW"; then
            continue
        fi
        echo "$file: includes $include, a folder its library does not link"
        breaches=$((breaches + 1))
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
    if [ "${qt_allowed[$folder]}" = no ]; then
        while IFS= read -r include; do
            echo "$file: includes <$include>, without Qt in $folder/"
            breaches=$((breaches + 1))
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[^>]*)>.*/\1/p' "$file")
    fi
done

# No loop among the program's includes: tsort orders the files by what they include and names
# the files of a loop when there is one (two headers that include each other build only by
# the accident of which comes first).
if [ -n "$program_includes" ] && ! loop=$(tsort <<<"$program_includes" 2>&1 >/dev/null); then
    echo "files include each other in a loop:"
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
echo "layers: every include keeps to what its library links"
