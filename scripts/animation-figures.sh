#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figures of animations that need whole programs: frames a second of nimbrel-render and of
# Context Free's cfdg on comparable designs in the same run (the Sierpinski triangle at
# 1920 x 1080, a PNG file a frame, one process each), and nimbrel-render's peak resident
# memory (GNU time) for 100 frames into a folder and an APNG, and for 10,000 into an APNG,
# which shows that memory does not grow with the length. Each run holds the machine's build lock when there is
# one. Usage: scripts/animation-figures.sh BUILD_DIR
set -euo pipefail

render="${1:?usage: $0 BUILD_DIR}/nimbrel-render"
design="$(cd "$(dirname "$0")/.." && pwd)/bench/data/sierpinski-triangle.cfdg"
if [ ! -x "$render" ] || [ ! -x /usr/bin/time ]; then
    echo "error: needs $render and GNU time (scripts/install-deps.sh)" >&2
    exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
locked=()
[ -e /tmp/nimbrel-build.lock ] && locked=(flock /tmp/nimbrel-build.lock)
frames=60

# Seconds and peak memory of a command, as "SECONDS KB".
measure() {
    "${locked[@]}" /usr/bin/time -f "%e %M" -o "$out/time" "$@" >/dev/null 2>"$out/err" ||
        { cat "$out/err" >&2; return 1; }
    cat "$out/time"
}
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.1f", n / s }'; }

echo "| program | design | frames | seconds | frames/s |"
echo "|---|---|---:|---:|---:|"
# The whole triangle in every frame, as Context Free draws it: the first 60 frames of a zoom
# into it, its detail following the zoom.
"$render" --curve sierpinski-objects --frame 3 --level 8 --size 1920x1080 \
    --animation-template zoom --fps 30 >"$out/zoom.txt"
read -r seconds kb < <(measure "$render" --animate "$out/zoom.txt" --frames 1-$frames \
    -o "$out/nimbrel/")
echo "| nimbrel-render --animate | Sierpinski triangle, level 8, zooming in | $frames | $seconds | $(rate $frames "$seconds") |"
if command -v cfdg >/dev/null; then
    mkdir -p "$out/cfdg"
    read -r seconds kb < <(measure cfdg -q -v AAA -s 1920x1080 -a $frames "$design" \
        -o "$out/cfdg/frame-%f.png")
    echo "| cfdg -a | Sierpinski triangle, to 0.3 px | $frames | $seconds | $(rate $frames "$seconds") |"
else
    echo "| cfdg -a | not installed (scripts/install-deps.sh bench) | | | |"
fi

echo
echo "| frames | output | seconds | frames/s | peak RSS MB |"
echo "|---:|---|---:|---:|---:|"
# A Hilbert curve held for 10,000 frames and more at 1920 x 1080: the frames cost little to
# draw, so the run is about what a long one keeps.
"$render" --curve hilbert --level 5 --size 1920x1080 --animation-template growth --fps 30 |
    sed 's/^hold: 1$/hold: 400/' >"$out/long.txt"
for run in 100:frames/ 100:long.apng 10000:long.apng; do
    count=${run%%:*} output=${run#*:}
    rm -rf "${out:?}/frames" "$out/long.apng"
    read -r seconds kb < <(measure "$render" --animate "$out/long.txt" --frames 1-$count \
        -o "$out/$output")
    echo "| $count | ${output##*.} | $seconds | $(rate $count "$seconds") | $((kb / 1024)) |"
done
