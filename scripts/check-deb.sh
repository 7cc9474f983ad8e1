#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the package that `make deb` left in OUT into a fresh, minimal Debian 12 made with
# mmdebstrap from Debian's archive, as a user does (apt-get install ./nimbrel_*.deb; apt there
# installs no recommended packages, so what comes is what the package's dependencies need),
# and checks there that apt pulls in run-time libraries and nothing to build with, and that
# nimbrel --version, nimbrel-render and the program on the offscreen platform start from
# the installed paths. Needs root (or sudo) for the chroot.   check-deb.sh OUT
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(cd "${1:?usage: check-deb.sh OUT}" && pwd)

if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$out"
fi
debs=("$out"/nimbrel_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] ||
    { echo "check-deb.sh: no single nimbrel_*.deb in $out: run make deb" >&2; exit 1; }
deb=${debs[0]}

archive=http://deb.debian.org/debian
# Run inside the new system, as root in its chroot, with its /proc and /dev mounted.
inside='
set -eu
cd /tmp
dpkg-query -W -f "\${Package}\n" | sort >before
apt-get install -y -q ./'"$(basename "$deb")"' >apt.log
dpkg-query -W -f "\${Package}\n" | sort >after
pulled=$(comm -13 before after | grep -vx nimbrel)
echo "apt-get install pulled in $(echo "$pulled" | wc -l) packages besides nimbrel:" $pulled
building=$(echo "$pulled" | grep -E -- "-dev$|^(gcc|g\+\+|cpp|cmake|make|binutils)(-|$)" || true)
[ -z "$building" ] || { echo "pulled in to build with: $building" >&2; exit 1; }
# Every dependency is a shared library package (libc6, the Qt libraries, zlib1g...).
for dep in $(dpkg-query -W -f "\${Depends}\n" nimbrel | tr "," "\n" | sed "s/^ *//; s/ .*//"); do
    dpkg -L "$dep" | grep -qE "^(/usr)?/lib/.*\.so(\.|$)" ||
        { echo "nimbrel depends on $dep, which holds no shared library" >&2; exit 1; }
done

[ "$(command -v nimbrel)" = /usr/bin/nimbrel ]
[ "$(command -v nimbrel-render)" = /usr/bin/nimbrel-render ]
nimbrel --version
nimbrel-render --curve hilbert -o x.png
[ "$(head -c 8 x.png | od -An -tx1 | tr -d " ")" = 89504e470d0a1a0a ]
echo "nimbrel-render drew x.png ($(stat -c %s x.png) bytes)"
for file in applications/com.korvat.nimbrel.desktop metainfo/com.korvat.nimbrel.metainfo.xml \
            icons/hicolor/48x48/apps/nimbrel.png man/man1/nimbrel.1.gz nimbrel/help.html; do
    [ -s /usr/share/$file ] || { echo "missing: /usr/share/$file" >&2; exit 1; }
done

# The window on the offscreen platform: it has started once its settings store exists; a
# termination signal then ends it cleanly.
export HOME=/root QT_QPA_PLATFORM=offscreen
store="$HOME/.config/Korvat/Korvat Nimbrel/registry.sqlite3"
nimbrel & pid=$!
for i in $(seq 100); do
    [ -f "$store" ] || ! kill -0 $pid 2>/dev/null && break
    sleep 0.2
done
[ -f "$store" ] || { echo "nimbrel did not start on the offscreen platform" >&2; exit 1; }
kill -TERM $pid
wait $pid
echo "nimbrel started on the offscreen platform and ended on SIGTERM"
'
mmdebstrap --variant=apt --quiet bookworm /dev/null \
    "deb $archive bookworm main" "deb $archive bookworm-updates main" \
    "deb $archive-security bookworm-security main" \
    --customize-hook="copy-in $deb /tmp" \
    --customize-hook="chroot \"\$1\" sh -c '$inside'"
echo "deb-check: $(basename "$deb") installs and runs on a fresh Debian 12"
