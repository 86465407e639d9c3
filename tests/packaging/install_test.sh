#!/usr/bin/env bash
# install_test.sh BUILD_DIR APP_ID: installs the build into a temporary prefix and makes the
# Debian package from it in a temporary folder, then checks that both hold the same files,
# that every validator accepts them and that the packaged program runs. Nothing is installed
# on the system.
set -euo pipefail
build=$(cd "$1" && pwd)
app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# png_size FILE: the width and height in a PNG's header, as "WxH".
png_size() {
    local bytes
    read -r -a bytes < <(od -An -v -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

# desktop_exec FILE: the Exec value of a desktop entry.
desktop_exec() {
    sed -n 's/^Exec=//p' "$1"
}

# check_tree ROOT: the installed files under the prefix ROOT are there and valid, and the
# menu entry starts the program installed beside it.
check_tree() {
    local root=$1 shown_root=$2
    local expected=(bin/korvel share/applications/korvel.desktop
                    share/icons/hicolor/scalable/apps/korvel.svg
                    "share/metainfo/$app_id.metainfo.xml" share/man/man1/korvel.1)
    for size in 16 24 32 48 64 128 256; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/korvel.png")
    done
    for file in "${expected[@]}"; do
        [ -f "$root/$file" ] || fail "$shown_root/$file is missing"
    done
    [ -x "$root/bin/korvel" ] || fail "$shown_root/bin/korvel is not executable"

    for size in 16 24 32 48 64 128 256; do
        local png="$root/share/icons/hicolor/${size}x${size}/apps/korvel.png"
        [ -f "$png" ] && [ "$(png_size "$png")" != "${size}x${size}" ] &&
            fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
    xmllint --noout "$root/share/icons/hicolor/scalable/apps/korvel.svg" ||
        fail "the SVG icon is not well-formed XML"

    local entry="$root/share/applications/korvel.desktop" said
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$said" ] || fail "desktop-file-validate: $said"
    [ "$(desktop_exec "$entry")" = "$shown_root/bin/korvel" ] ||
        fail "the menu entry starts '$(desktop_exec "$entry")', not $shown_root/bin/korvel"
    grep -q '^MimeType=' "$entry" && fail "the menu entry claims MIME types"

    appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream.log")"

    local manual="$root/share/man/man1/korvel.1"
    MANWIDTH=100 LC_ALL=C.UTF-8 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/manual.err" ||
        fail "man -l $manual failed"
    [ -s "$work/manual.err" ] && fail "man -l $manual warns: $(cat "$work/manual.err")"
    for section in OPTIONS "DEVICE ROOT" ENVIRONMENT "EXIT STATUS"; do
        grep -q "^$section" "$work/manual.txt" || fail "the manual has no $section section"
    done
    # Every option the program explains, the manual explains too.
    local option
    for option in $("$root/bin/korvel" --help | grep -oE '^  -[-a-z]+(=[A-Za-z]+)?'); do
        grep -qF -- "$option" "$work/manual.txt" || fail "the manual does not mention $option"
    done
}

# The installation into a prefix.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_tree "$prefix" "$prefix"
"$prefix/bin/korvel" --version >/dev/null || fail "the installed korvel does not run"

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
packages=("$work"/package/korvel_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "cpack made no single korvel_*.deb: ${packages[*]}"
else
    deb=${packages[0]}
    contents=$(dpkg-deb -c "$deb")
    grep -qx '.* \./usr/bin/korvel' <<<"$contents" || fail "dpkg-deb -c shows no ./usr/bin/korvel"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr" /usr
    diff <(cd "$prefix" && find . -type f | sort) <(cd "$work/root/usr" && find . -type f | sort) ||
        fail "the package and the installation hold different files"

    [ "$(dpkg-deb -f "$deb" Package)" = korvel ] || fail "the package is not named korvel"
    version=$(dpkg-deb -f "$deb" Version)
    said=$("$work/root/usr/bin/korvel" --version) ||
        fail "the packaged korvel does not run"
    [ "$said" = "Korvel $version" ] || fail "the packaged korvel says '$said'; the package is version $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libqt6core6 libqt6widgets6 libstdc++6; do
        [[ "$depends" == *"$library "* || "$depends" == *"$library" ]] ||
            fail "Depends does not list $library: $depends"
    done
    [[ "$depends" != *libqt6svg* ]] || fail "Depends lists Qt SVG, which only the build uses: $depends"
    [ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] ||
        fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)', not xdg-utils"
fi

if [ "$failures" -ne 0 ]; then
    echo "install_test: $failures failures" >&2
    exit 1
fi
echo "install_test: the installation and ${deb##*/} are complete and valid"
