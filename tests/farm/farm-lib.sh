# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What the farm tests share, sourced by each of them: a folder of their own, daemons started
# in it and stopped by their process ids whatever happens, waits that give up with the
# daemons' logs, free ports on 127.0.0.1, and the checks that a farm's frames and poster are
# the ones a single run draws.
#
# After sourcing: farm_begin NAME RENDERER. Every daemon, key, configuration file, log and
# picture lives in $farm_dir, which farm_end removes (FARM_KEEP=1 keeps it to look at).

# The renderer under test, by an absolute path: the farms run it from other folders.
farm_render=""
farm_dir=""
# The daemons started, in order, each with the log that says why it failed.
farm_pids=()
farm_logs=()
farm_names=()
# Commands farm_end runs before it stops the daemons (ending what they run), and after (for
# what a test set up outside its folder).
farm_stoppers=()
farm_cleanups=()
# The ports handed out, so that two daemons are never given one.
farm_ports=()

farm_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A line of what has been checked, with the seconds since the test began.
farm_say() {
    printf 'farm: %3d s  %s\n' "$SECONDS" "$*"
}

farm_begin() {
    local name=$1 render=$2
    [ -x "$render" ] || farm_fail "no renderer at '$render': run make build"
    farm_render=$(cd "$(dirname "$render")" && pwd)/$(basename "$render")
    farm_dir=$(mktemp -d "${TMPDIR:-/tmp}/nimbrel-farm-$name.XXXXXX")
    # munged refuses a socket in a folder that others cannot enter.
    chmod 755 "$farm_dir"
    trap farm_end EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# Stops every daemon by its pid, the last started first (a TERM, then a KILL after five
# seconds), runs the cleanups and removes the folder; the exit status stays the test's.
farm_end() {
    local status=$? i pid n
    trap - EXIT INT TERM HUP
    for ((i = ${#farm_stoppers[@]} - 1; i >= 0; i--)); do
        eval "${farm_stoppers[i]}" || true
    done
    for ((i = ${#farm_pids[@]} - 1; i >= 0; i--)); do
        pid=${farm_pids[i]}
        kill -TERM "$pid" 2>/dev/null || continue
        for ((n = 0; n < 50; n++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for ((i = ${#farm_cleanups[@]} - 1; i >= 0; i--)); do
        eval "${farm_cleanups[i]}" || true
    done
    if [ "${FARM_KEEP:-0}" = 1 ]; then
        echo "farm: kept $farm_dir"
    elif [ -n "$farm_dir" ]; then
        rm -rf "$farm_dir"
    fi
    exit "$status"
}

# farm_daemon NAME LOG COMMAND...: starts a daemon that stays in the foreground, its output in
# LOG, so that $! is the daemon itself.
farm_daemon() {
    local name=$1 log=$2
    shift 2
    "$@" >>"$log" 2>&1 </dev/null &
    farm_pids+=($!)
    farm_logs+=("$log")
    farm_names+=("$name")
}

farm_print_logs() {
    local i
    for i in "${!farm_logs[@]}"; do
        echo "----- ${farm_names[i]} (pid ${farm_pids[i]}): ${farm_logs[i]}" >&2
        tail -n 40 "${farm_logs[i]}" >&2 2>/dev/null || true
    done
}

# farm_wait WHAT SECONDS COMMAND...: polls COMMAND until it succeeds; gives up when the time
# is over or a daemon has ended, printing the daemons' logs.
farm_wait() {
    local what=$1 seconds=$2 i deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        for i in "${!farm_pids[@]}"; do
            if ! kill -0 "${farm_pids[i]}" 2>/dev/null; then
                farm_print_logs
                farm_fail "$what: ${farm_names[i]} has ended"
            fi
        done
        if ((SECONDS >= deadline)); then
            farm_print_logs
            farm_fail "$what: not within $seconds s"
        fi
        sleep 0.1
    done
}

# farm_wait_file FILE SECONDS: waits for a file to appear, looking every 10 ms, so that a run
# is caught soon after it wrote it.
farm_wait_file() {
    local n
    for ((n = 0; n < $2 * 100; n++)); do
        [ -e "$1" ] && return
        sleep 0.01
    done
    farm_print_logs
    farm_fail "no $1 after $2 s"
}

# farm_free_port NAME: sets NAME to a TCP port on 127.0.0.1 that no socket uses, below Linux's
# range of ports for outgoing connections, so that none takes it before the daemon binds it.
# (Not in a $(...): the ports handed out are kept here, so that two daemons never share one.)
farm_free_port() {
    local candidate hex
    while :; do
        candidate=$((20000 + RANDOM % 12000))
        hex=$(printf ':%04X ' "$candidate")
        if ! grep -qi -- "$hex" /proc/net/tcp /proc/net/tcp6 2>/dev/null &&
            [[ " ${farm_ports[*]:-} " != *" $candidate "* ]]; then
            farm_ports+=("$candidate")
            printf -v "$1" '%s' "$candidate"
            return
        fi
    done
}

# What every farm draws, and how one run draws it, into the current folder: zoom.txt, an
# animation of small frames, with its frames in whole/; a poster's picture (farm_poster, to
# be cut into 3 x 2 tiles) in whole.png.
farm_poster=(--curve cesaro --level 10 --size 643x481)
farm_draw_singles() {
    "$farm_render" --curve koch --level 4 --size 160x120 --fps 4 --animation-template zoom \
        >zoom.txt
    "$farm_render" --animate zoom.txt -o whole/
    "$farm_render" "${farm_poster[@]}" -o whole.png
}

# slow.txt, an animation whose frames take a moment each, with its frames in slow-whole/: a
# run of it on one thread is stopped with some of its frames on disk and most not. Its
# shards of two draw the odd-numbered and the even-numbered files, in order.
farm_draw_slow() {
    "$farm_render" --curve cesaro --level 10 --size 640x480 --fps 8 \
        --animation-template draw-on >slow.txt
    "$farm_render" --animate slow.txt -o slow-whole/
}

# farm_count_frames FOLDER: how many frames it holds.
farm_count_frames() {
    local found=("$1"/frame-*.png)
    echo "${#found[@]}"
}

# farm_frames_missing FOLDER WHOLE: the names of WHOLE's frames that FOLDER lacks.
farm_frames_missing() {
    local frame
    for frame in "$2"/frame-*.png; do
        [ -e "$1/$(basename "$frame")" ] || basename "$frame"
    done
}

# farm_damage FILE: cuts a frame short, as a full disk would: it no longer ends with its
# recipe, so --skip-existing draws it again.
farm_damage() {
    truncate -s $(($(stat -c %s "$1") / 2)) "$1"
}

# farm_same_frames FOLDER WHOLE: FOLDER holds the frames of WHOLE, each byte for byte, and
# nothing else (no file half written).
farm_same_frames() {
    local folder=$1 whole=$2 name
    [ "$(cd "$folder" && ls -A)" = "$(cd "$whole" && ls -A)" ] ||
        farm_fail "$folder holds other files than $whole: $(cd "$folder" && echo ./.* ./*)"
    for name in "$whole"/*; do
        cmp -s "$name" "$folder/$(basename "$name")" ||
            farm_fail "$folder/$(basename "$name") differs from the single run's"
    done
}

# farm_same_poster POSTER WHOLE: the joined poster is the picture drawn whole, byte for byte,
# and the recipe it carries draws that picture again.
farm_same_poster() {
    local poster=$1 whole=$2
    [ -s "$poster" ] || farm_fail "no poster at $poster"
    cmp "$poster" "$whole" || farm_fail "the joined $poster differs from the picture drawn whole"
    "$farm_render" --recipe "$poster" -o "$poster.again.png"
    cmp "$poster.again.png" "$whole" ||
        farm_fail "the recipe $poster carries is not the whole picture's"
    rm -f "$poster.again.png"
}

# farm_stamps FOLDER: each frame's name, inode and modification time to the nanosecond; a
# frame drawn again is a new file (written whole under another name, then renamed).
farm_stamps() {
    (cd "$1" && stat -c '%n %i %.9Y' frame-*.png)
}

# farm_redrawn BEFORE AFTER: the frames in AFTER's stamps that are not as BEFORE has them.
farm_redrawn() {
    comm -13 <(sort "$1") <(sort "$2") | cut -d' ' -f1
}

# farm_check_resumed WHO EXPECTED BEFORE AFTER LOG...: WHO, a run started again, drew exactly the
# frames EXPECTED names (one a line, sorted), by the stamps of the files before and after it and
# by the frames its LOG files say it drew.
farm_check_resumed() {
    local who=$1 expected=$2 before=$3 after=$4 redrawn drawn count
    shift 4
    redrawn=$(farm_redrawn "$before" "$after")
    [ "$redrawn" = "$expected" ] ||
        farm_fail "$who drew ${redrawn//$'\n'/ }," \
            "not the missing and damaged ${expected//$'\n'/ }"
    count=$(wc -l <<<"$expected")
    drawn=$(farm_frames_drawn "$@")
    [ "$drawn" -eq "$count" ] || farm_fail "$who says it drew $drawn frames, not $count"
}

# farm_frames_drawn LOG...: the frames the renderer's runs say they drew, from their last
# progress lines ("100%, 7 of 7 frames"), added up.
farm_frames_drawn() {
    local total=0 file count
    for file in "$@"; do
        count=$(grep -o '[0-9]* of [0-9]* frames' "$file" | tail -n 1 | cut -d' ' -f1)
        total=$((total + ${count:-0}))
    done
    echo "$total"
}
