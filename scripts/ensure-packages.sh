#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Korvel needs and that are missing, and nothing else.
#   scripts/ensure-packages.sh build      compiler, CMake, Ninja, Qt 6 Widgets, lupdate and lrelease
#   scripts/ensure-packages.sh run        xdg-utils, through which Korvel opens files and folders
#   scripts/ensure-packages.sh test       the above, strace for the fault-injection tests, libfuse3
#                                         for the failing file system of the power-cut tests, weston,
#                                         Qt's Wayland platform, a virtual X server and xdotool for
#                                         the Wayland start-up test, openbox for the tests of the real
#                                         window under a window manager, the validators and Debian
#                                         tools of the install test, and shellcheck for the scripts' test
#   scripts/ensure-packages.sh headless   a virtual X server, for a run without a display
#   scripts/ensure-packages.sh screenshots  the virtual X server and the tools that drive and
#                                         photograph Korvel for scripts/screenshots.sh
#   scripts/ensure-packages.sh fuzz       clang and its libFuzzer runtime, for scripts/fuzz.sh
#   scripts/ensure-packages.sh cards      FAT and exFAT through FUSE, for the memory-card tests
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools)
install_test_packages=(desktop-file-utils appstream man-db dpkg-dev file libxml2-utils lintian binutils)
# weston, whose headless back end has no input seat and whose X11 back end on a virtual X server
# has one that xdotool drives, and Qt's Wayland platform: the Wayland start-up test.
wayland_test_packages=(weston qt6-wayland xvfb xdotool)
# A window manager on a virtual X server: the message boxes of the real window as a window
# manager frames and places them.
window_manager_test_packages=(openbox xvfb)
# The library alone: the tests mount as root, which needs no fusermount3, and the fuse3
# package would replace fuse (FUSE 2), on which the card drivers depend.
faultfs_test_packages=(libfuse3-dev)
wanted=()
for set_name in "$@"; do
    case "$set_name" in
        build) wanted+=("${build_packages[@]}") ;;
        run) wanted+=(xdg-utils) ;;
        test) wanted+=("${build_packages[@]}" qt6-translations-l10n strace shellcheck "${faultfs_test_packages[@]}" "${install_test_packages[@]}" "${wayland_test_packages[@]}" "${window_manager_test_packages[@]}") ;;
        headless) wanted+=(xvfb xauth) ;;
        screenshots) wanted+=(xvfb xdotool imagemagick fonts-dejavu-core) ;;
        fuzz) wanted+=(clang libclang-rt-14-dev) ;;
        cards) wanted+=(fuse fusefat exfat-fuse dosfstools exfatprogs) ;;
        *) echo "ensure-packages: unknown package set '$set_name' (build, run, test, headless, screenshots, fuzz, cards)" >&2; exit 2 ;;
    esac
done

is_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for package in "${wanted[@]}"; do
    if ! is_installed "$package" && [[ " ${missing[*]-} " != *" $package "* ]]; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "ensure-packages: missing ${missing[*]}; install them as root (no sudo here)" >&2
    exit 1
fi

echo "ensure-packages: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
