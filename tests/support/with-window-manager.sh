#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a virtual X server (Xvfb) under a real window manager (openbox),
# for what only a window manager decides: stacking, mapping, activation. Exits 77 (the
# test is skipped) only when Xvfb, openbox or xprop is not installed; the set-up
# (scripts/install-deps.sh) installs all three.
#   with-window-manager.sh PROGRAM [ARGS...]
set -euo pipefail
for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients. It never
# resets: by default the server resets when its last client leaves, and a probe below that
# connects and leaves before openbox has connected would make openbox's connection fail.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if ! [ -s "$work/display" ]; then
    echo "error: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox announces itself on the root window once it manages the screen.
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "error: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

# A sanitizer build's leak check leaves alone what the X11 platform's own libraries keep.
support="$(cd "$(dirname "$0")" && pwd)"
export LSAN_OPTIONS="suppressions=$support/xcb-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb "$@"
