#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every #include "..." of the program's folders against the layers of
# docs/ARCHITECTURE.md: a folder includes only itself and the layers below it, and the
# lower half includes no Qt header. Within the drawing engine (raster/), the pieces reach the
# pixel target and the rules, never the surface, and no files include each other, directly or
# through others. Prints each breach and fails when there is one.
# Run from anywhere; ctest runs it as CheckLayers.
set -euo pipefail
cd "$(dirname "$0")/.."

# Breaches known and allowed for now, "file include" one a line. Each line is work left to
# do: empty this list as the code comes into line, never add to it lightly.
ALLOWED_FOR_NOW='
'

# What a folder may include, as an extended regular expression over the include path.
# The lower platform is platform/ without the Qt part of platform/ui (its core is Qt-free)
# and without the PDF writer of platform/pdf.
lower_platform='platform/([^up][^/]*/|u[^i][^/]*/|p[^d][^/]*/|ui/core/|[^/]+$)'
# Views and curves handle commands by identifier, and the stored look is one; the
# identifiers are one header.
command_ids='resources/Resource\.h$'

allowed_for() {
    case "$1" in
    platform/ui/core/*) echo "^${lower_platform}" ;;
    platform/ui/*) echo "^(platform/|raster/)" ;;
    platform/pdf/*) echo "^(${lower_platform}|platform/pdf/)" ;;
    platform/*) echo "^${lower_platform}" ;;
    # The drawing engine, above the lower platform: the pixel target every routine writes
    # through, the exact rules over it, the speed-ups held to the rules, and the surface that
    # chooses between them, which nothing of the engine includes.
    raster/PixelRows.h) echo "^${lower_platform}" ;;
    raster/rules/*) echo "^(${lower_platform}|raster/PixelRows\.h$|raster/rules/)" ;;
    raster/fast/*) echo "^(${lower_platform}|raster/PixelRows\.h$|raster/rules/|raster/fast/)" ;;
    raster/*) echo "^(${lower_platform}|raster/)" ;;
    settings/*) echo "^(${lower_platform}|settings/|${command_ids})" ;;
    # The colour dialog's window belongs with the other windows, in the top layer.
    views/qt/*) echo "^(platform/|raster/|settings/|views/|fractals/|explore/|resources/|dialogs/|app/)" ;;
    views/*) echo "^(${lower_platform}|settings/|views/|${command_ids})" ;;
    fractals/*) echo "^(${lower_platform}|settings/|views/|fractals/|${command_ids})" ;;
    # Pictures drawn in strips: any view's, so beside the curves, above the views.
    picture/*) echo "^(${lower_platform}|raster/|settings/|views/|picture/)" ;;
    # Exploring the curves (history, recipes, presets) works on whole curves.
    explore/*) echo "^(${lower_platform}|settings/|views/|fractals/|explore/)" ;;
    # The update check's logic: the lower half, the string table and the command identifiers.
    dialogs/core/*) echo "^(${lower_platform}|settings/|resources/(Resource|StringTable)\.h$|dialogs/core/)" ;;
    # app/, dialogs/ and resources/ are one layer, the top one (nimbrel_app).
    resources/* | dialogs/* | app/*) echo "^(platform/|raster/|settings/|views/|fractals/|picture/|explore/|resources/|dialogs/|app/)" ;;
    # The renderer writes PDF files with Qt's writer.
    tools/render/*) echo "^(${lower_platform}|platform/pdf/|raster/|settings/|views/|fractals/|picture/|explore/|tools/render/)" ;;
    *) echo "" ;;
    esac
}

# The lower half builds without Qt; only the colour dialog's window, in views/qt/, is Qt.
# The update check's logic in dialogs/core/ is Qt-free too.
qt_free() {
    case "$1" in
    platform/ui/core/*) return 0 ;;
    platform/ui/*) return 1 ;;
    # The PDF writer is Qt's (Qt Gui, no windows).
    platform/pdf/*) return 1 ;;
    views/qt/*) return 1 ;;
    dialogs/core/*) return 0 ;;
    platform/* | raster/* | settings/* | views/* | fractals/* | picture/* | explore/* | tools/render/*) return 0 ;;
    *) return 1 ;;
    esac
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
