#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the desktop entry and the AppStream metadata in desktop/, one check a run (ctest
# runs each as a test of its own):
#   desktop-entry      desktop-file-validate, with nothing to say: a hint fails too
#   appstreamcli       appstreamcli validate --no-net, with no remark, not even an info
#   appstream-util     appstream-util validate-relax --nonet
#   agreement VERSION  the metadata agrees with the project: the newest release is VERSION,
#                      and so is the Debian package's newest version, the launchable entry
#                      is the one in desktop/, each screenshot is a picture of docs/, and
#                      LICENSE is the licence and copyright debian/copyright states
# The set-up (scripts/install-deps.sh) installs the validators.
set -euo pipefail
cd "$(dirname "$0")/.."

id=com.korvat.nimbrel
entry=desktop/$id.desktop
metainfo=desktop/$id.metainfo.xml

require() {
    command -v "$1" >/dev/null 2>&1 ||
        { echo "$1 is missing: run scripts/install-deps.sh" >&2; exit 1; }
}

# Runs a validator; fails when it fails or says anything that matches the pattern.
quiet_validator() {
    local pattern=$1
    shift
    local output status=0
    output=$("$@" 2>&1) || status=$?
    [ -z "$output" ] || printf '%s\n' "$output"
    [ "$status" -eq 0 ] && ! grep -qE "$pattern" <<<"$output"
}

case "${1:-}" in
desktop-entry)
    require desktop-file-validate
    quiet_validator . desktop-file-validate "$entry"
    ;;
appstreamcli)
    require appstreamcli
    quiet_validator '^[EWIP]: ' appstreamcli validate --no-net --pedantic "$metainfo"
    ;;
appstream-util)
    require appstream-util
    appstream-util validate-relax --nonet "$metainfo"
    ;;
agreement)
    version=${2:?usage: check-metadata.sh agreement VERSION}
    status=0
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
    if [ "$newest" != "$version" ]; then
        echo "$metainfo: newest release $newest, the project is $version" >&2
        status=1
    fi
    packaged=$(sed -n '1s/^nimbrel (\([^)-]*\).*/\1/p' debian/changelog)
    if [ "$packaged" != "$version" ]; then
        echo "debian/changelog: newest version $packaged, the project is $version" >&2
        status=1
    fi
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    if [ "$launchable" != "$id.desktop" ] || [ ! -f "desktop/$launchable" ]; then
        echo "$metainfo: launchable '$launchable' is not $entry" >&2
        status=1
    fi
    shots=$(sed -n 's|.*<image type="source">.*/\([^/]*\)</image>.*|\1|p' "$metainfo")
    [ -n "$shots" ] || { echo "$metainfo: no screenshot" >&2; status=1; }
    for shot in $shots; do
        [ -f "docs/$shot" ] || { echo "$metainfo: screenshot $shot is not in docs/" >&2; status=1; }
    done
    # The Expat text of debian/copyright (its lines indented by one space, " ." a blank one)
    # under the holder of "Files: *".
    holder=$(sed -n '/^Files: \*$/,/^$/s/^Copyright: //p' debian/copyright)
    expected=$(printf 'MIT License\n\nCopyright (c) %s\n\n' "$holder"
               sed -n '/^License: Expat$/,$ { /^ /{ s/^ //; s/^\.$//; p } }' debian/copyright)
    if [ "$(cat LICENSE 2>/dev/null)" != "$expected" ]; then
        echo "LICENSE is not the licence debian/copyright states ($holder, Expat)" >&2
        status=1
    fi
    exit $status
    ;;
*)
    echo "usage: check-metadata.sh desktop-entry|appstreamcli|appstream-util|agreement VERSION" >&2
    exit 2
    ;;
esac
