#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks that every file a desktop expects is
# there: the two programs, the desktop entry, the AppStream metadata, the icon at each size
# and as SVG, the man pages, the help page; then that AppStream finds the installed tree whole
# (the metadata, its desktop entry and icon).
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
    bin/nimbrel bin/nimbrel-render
    share/applications/com.korvat.nimbrel.desktop
    share/metainfo/com.korvat.nimbrel.metainfo.xml
    share/icons/hicolor/scalable/apps/nimbrel.svg
    share/man/man1/nimbrel.1 share/man/man1/nimbrel-render.1
    share/nimbrel/help.html
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/nimbrel.png")
done
status=0
for file in "${expected[@]}"; do
    if [ ! -s "$prefix/$file" ]; then
        echo "missing after install: $file" >&2
        status=1
    fi
done
for program in nimbrel nimbrel-render; do
    [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program" >&2; status=1; }
done
# The entry's icon and program are the ones installed.
entry=$prefix/share/applications/com.korvat.nimbrel.desktop
grep -qx 'Icon=nimbrel' "$entry" || status=1
grep -qx 'Exec=nimbrel' "$entry" || status=1
if ! tree=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1); then
    echo "$tree" >&2
    status=1
fi
exit $status
