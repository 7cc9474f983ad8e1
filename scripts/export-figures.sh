#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figures of large exports: three costly records drawn by nimbrel-render at each size,
# on one thread and on every core, with the time, megapixels per second, peak resident
# memory (GNU time) and the file's size, as a Markdown table. Each run holds the machine's
# build lock when there is one, so that it never shares the cores with a build.
# Usage: scripts/export-figures.sh BUILD_DIR [SIDE...]   (default sides: 4096 16384 65536)
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [SIDE...]" >&2
    exit 2
fi
render="$1/nimbrel-render"
shift
sides=("$@")
[ ${#sides[@]} -gt 0 ] || sides=(4096 16384 65536)
if [ ! -x "$render" ] || [ ! -x /usr/bin/time ]; then
    echo "error: needs $render and GNU time (scripts/install-deps.sh)" >&2
    exit 1
fi
cores=$(nproc)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
locked=()
[ -e /tmp/nimbrel-build.lock ] && locked=(flock /tmp/nimbrel-build.lock)

records=(
    "Cesaro level 10|--curve cesaro --level 10"
    "carpet level 8 filled|--curve sierpinski-objects --level 8 --frame 4 --grain 1"
    "Von Koch hexagon, ratio 1000, square grain|--curve koch --level 10 --frame 6 --grain 2 --param1 1 --param2 1000"
)

echo "| record | side | threads | seconds | Mpixel/s | peak RSS MB | file MB |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for side in "${sides[@]}"; do
    for record in "${records[@]}"; do
        name=${record%%|*}
        options=${record#*|}
        for threads in 1 "$cores"; do
            # shellcheck disable=SC2086 # the options are words
            "${locked[@]}" /usr/bin/time -f "%e %M" -o "$out/time" "$render" $options \
                --size "${side}x${side}" --threads "$threads" -o "$out/picture.png"
            read -r seconds kilobytes <"$out/time"
            bytes=$(stat -c %s "$out/picture.png")
            awk -v n="$name" -v s="$side" -v t="$threads" -v sec="$seconds" -v kb="$kilobytes" \
                -v b="$bytes" 'BEGIN {
                    printf "| %s | %d | %d | %.2f | %.0f | %.0f | %.1f |\n", n, s, t, sec,
                        s * s / 1e6 / sec, kb / 1024, b / 1e6 }'
            rm -f "$out/picture.png"
        done
    done
done
