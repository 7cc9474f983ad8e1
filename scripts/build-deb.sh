#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the working tree (its tracked files and the new ones git does
# not ignore) in a copy under OUT, so that the tree stays as it is, and leaves the package
# with its .buildinfo and .changes in OUT. Then lintian checks it: an error or a warning
# fails. DEB_BUILD_OPTIONS=nocheck leaves the tests out.   build-deb.sh OUT
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:?usage: build-deb.sh OUT}" && cd "$1" && pwd)

version=$(dpkg-parsechangelog -S Version)
deb=$out/nimbrel_${version}_$(dpkg --print-architecture).deb
copy=$out/nimbrel-${version%-*}
rm -rf "$copy" "$out"/nimbrel[-_]*
mkdir -p "$copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    sources() { git ls-files -z --cached --others --exclude-standard; }
else
    sources() { find . -path ./build -prune -o -type f -printf '%P\0'; }
fi
sources |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --null -T - -cf - | tar -C "$copy" -xf -

# Under make (make deb DEB_BUILD_OPTIONS=...), MAKEFLAGS hands the make of debian/rules that
# value as given on the command line, which would win over the parallel=N dpkg-buildpackage
# adds to it and build on one core: debian/rules gets the environment alone.
(cd "$copy" && env -u MAKEFLAGS -u MAKELEVEL dpkg-buildpackage -b -us -uc -Jauto)
rm -rf "$copy"

lintian --fail-on error,warning --display-info --pedantic "$deb"
echo "package: $deb"
