#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a bounded time on its seeds from tests/data.
# New inputs the fuzzer finds stay in BUILD_DIR/fuzz-corpus; the seeds are never changed.
# Usage: scripts/run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail

build=${1:?usage: run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)

run() {
    local target=$1 seeds=$2
    local corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus" "$build/fuzz-seeds/$target"
    shift 2
    cp "$@" "$build/fuzz-seeds/$target/"
    echo "== $target: $seconds s"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-" "$corpus" "$build/fuzz-seeds/$target"
}

run FuzzTraceReader traces "$root"/tests/data/gdi-reference/*.trace
run FuzzSettingsString settings "$root"/tests/data/settings-strings/*
# Pictures and a recipe as the programs write them, each behind the shape byte that keeps it
# as it is.
recipe_seeds="$build/fuzz-recipe-seeds"
mkdir -p "$recipe_seeds"
for file in "$root"/tests/data/recipe-files/*; do
    { printf '\0'; cat "$file"; } >"$recipe_seeds/$(basename "$file")"
done
run FuzzRecipeFile recipes "$recipe_seeds"/*

# The grammars the gallery ships, each behind the byte that chooses its level.
lsystem_seeds="$build/fuzz-lsystem-seeds"
mkdir -p "$lsystem_seeds"
"$build/tests/fuzz/WriteShippedGrammars" "$lsystem_seeds"
run FuzzLSystem grammars "$lsystem_seeds"/*

# The version text's seeds: the README's example line, as the server would send it with and
# without a line break.
readme_line=$(grep -o '`[0-9]*|[0-9]*|[0-9]*|[^`]*`' "$root/README.md" | head -n 1 | tr -d '`')
if [ -z "$readme_line" ]; then
    echo "run-fuzz.sh: no version line found in README.md" >&2
    exit 1
fi
version_seeds="$build/fuzz-version-seeds"
mkdir -p "$version_seeds"
printf '%s' "$readme_line" >"$version_seeds/readme-line"
printf '%s\r\n' "$readme_line" >"$version_seeds/readme-line-crlf"
run FuzzVersionText versions "$version_seeds"/*
