#!/usr/bin/env bash
# Installs the Debian 12 packages Nimbrel builds, tests and runs with, when any is missing.
# Runs as root or through sudo; prints nothing when everything is already there. With the
# argument "fuzz" it also installs what the fuzz targets are built with, with "deb" what
# the Debian package is built, checked and tried in a fresh system with, with "farm" the batch
# runners `make test-farm` starts on this machine.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config clang-format
    # Keeps compiled objects for the other build folders (a program run beside the compiler).
    ccache
    qt6-base-dev qt6-qpa-plugins
    libsqlite3-dev libcurl4-openssl-dev libpng-dev
    # Animations: lossless WebP frames (libwebp, BSD) and GIF (giflib, MIT); MP4 and WebM are
    # made by an ffmpeg program run beside the renderer (never linked).
    libwebp-dev libgif-dev ffmpeg
    libgtest-dev libbenchmark-dev
    fonts-liberation
    desktop-file-utils appstream appstream-util
    xvfb openbox x11-utils
    # The export tests check the pictures with other readers (PNG, SVG, PDF); the figures
    # script measures peak memory with GNU time.
    pngcheck libvips-tools librsvg2-bin poppler-utils libxml2-utils time
    # The animations' files read by other programs (APNG, WebP, GIF).
    apngdis webp giflib-tools
)

# `install-deps.sh fuzz`: also clang and its libFuzzer, for `make fuzz` only.
case "${1:-}" in
fuzz) packages+=(clang libclang-rt-14-dev) ;;
# `install-deps.sh deb`: the package's build and its checks, for `make deb` and `make deb-check`.
deb) packages+=(dpkg-dev debhelper lintian mmdebstrap) ;;
# `install-deps.sh farm`: GNU parallel over ssh, and a one-node Slurm with its munge, for
# `make test-farm` only. The tests start their own daemons; the programs never link them.
# `install-deps.sh bench`: Context Free's cfdg (GPL, run as a program), which the animation
# figures of `make bench` time beside the renderer.
bench) packages+=(contextfree) ;;
farm) packages+=(openssh-server openssh-client parallel slurmctld slurmd slurm-client munge) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
