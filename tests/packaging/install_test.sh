#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_test.sh BUILD_DIR APP_ID XCB_PLUGIN: installs the build into a temporary prefix and
# makes the Debian package from it in a temporary folder, then checks that both hold the same
# files, that every validator and lintian accept them, that the packaged program runs and that
# its Depends alone bring what it loads to open a window (XCB_PLUGIN is Qt's X11 platform
# plugin). Run as root, the package is made and checked as nobody, who cannot write the build
# tree. Nothing is installed on the system.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
app_id=$2
xcb_plugin=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# as_packager COMMAND...: runs COMMAND as the user who makes the package, with a home of its own.
packager_home="$work/packager"
mkdir "$packager_home"
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    chown nobody:nogroup "$packager_home"
    as_packager() {
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env HOME="$packager_home" TMPDIR="$packager_home" "$@"
    }
    as_packager test ! -w "$build" || fail "nobody can write $build, so writes into it would go unseen"
    as_packager test -r "$build/CPackConfig.cmake" ||
        fail "nobody cannot read $build (built with umask $(umask)?), so cannot make the package"
else
    echo "install_test: not root, so the package is made by the builder, who can write $build"
    as_packager() {
        env HOME="$packager_home" TMPDIR="$packager_home" "$@"
    }
fi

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
                    "share/metainfo/$app_id.metainfo.xml" share/man/man1/korvel.1.gz
                    share/doc/korvel/copyright share/doc/korvel/changelog.gz)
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

    local metainfo="$root/share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream.log")"
    [ "$(xmllint --xpath 'string(/component/project_license)' "$metainfo")" = GPL-3.0-or-later ] ||
        fail "the metainfo's project_license is not GPL-3.0-or-later"

    # In German too, and with the README's pictures, in its order and at their sizes.
    local key element
    for key in 'Name[de]' 'GenericName[de]' 'Comment[de]' 'Keywords[de]'; do
        grep -qF "$key=" "$entry" || fail "the menu entry has no $key"
    done
    for element in name summary description/p screenshots/screenshot/caption; do
        [ "$(xmllint --xpath "count(/component/${element}[@xml:lang='de'])" "$metainfo")" -gt 0 ] ||
            fail "the metainfo has no German $element"
    done
    local pictures images shown
    pictures=$(grep -oE '\]\(docs/pictures/[^)]+\.png\)' "$source/README.md" | sed 's|^](docs/pictures/||; s|)$||' || true)
    [ -n "$pictures" ] || fail "the README shows no pictures"
    images=$(grep -oE '<image [^>]*>[^<]*</image>' "$metainfo" || true)
    shown=$(sed -E 's|.*/([^/<]+)</image>$|\1|' <<<"$images")
    [ "$shown" = "$pictures" ] ||
        fail "the metainfo's screenshots are '$(tr '\n' ' ' <<<"$shown")', not the README's '$(tr '\n' ' ' <<<"$pictures")'"
    local image name size
    while read -r image; do
        [ -n "$image" ] || continue
        name=$(sed -E 's|.*/([^/<]+)</image>$|\1|' <<<"$image")
        size=$(sed -nE 's|.* width="([0-9]+)" height="([0-9]+)".*|\1x\2|p' <<<"$image")
        [ -f "$source/docs/pictures/$name" ] || { fail "the screenshot $name is not in docs/pictures"; continue; }
        [ -z "$size" ] || [ "$size" = "$(png_size "$source/docs/pictures/$name")" ] ||
            fail "the metainfo gives $name as $size; it is $(png_size "$source/docs/pictures/$name")"
    done <<<"$images"

    local manual="$root/share/man/man1/korvel.1.gz"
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

# packages_owning FILE...: the Debian packages that ship the files, one a line. A library
# that the loader names under /lib is known to dpkg under /usr/lib or /lib.
packages_owning() {
    local file paths=()
    for file in "$@"; do
        file=${file#/usr}
        paths+=("$file" "/usr$file")
    done
    { dpkg-query -S "${paths[@]}" 2>/dev/null || true; } | sed 's/: .*//' | tr ',' '\n' |
        sed 's/^ *//; s/:.*//' | sort -u
}

# The installation into a prefix, as the README gives it. CMake itself writes
# install_manifest.txt into the build folder here, whatever the project does.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_tree "$prefix" "$prefix"
"$prefix/bin/korvel" --version >/dev/null || fail "the installed korvel does not run"

# The Debian package.
(cd "$packager_home" && as_packager cpack -G DEB --config "$build/CPackConfig.cmake" \
    -B "$packager_home/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
packages=("$packager_home"/package/korvel_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "cpack made no single korvel_*.deb: ${packages[*]}"
else
    deb=${packages[0]}
    contents=$(dpkg-deb -c "$deb")
    grep -qx '.* \./usr/bin/korvel' <<<"$contents" || fail "dpkg-deb -c shows no ./usr/bin/korvel"
    dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I cannot read the package"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr" /usr
    diff <(cd "$prefix" && find . -type f | sort) <(cd "$work/root/usr" && find . -type f | sort) ||
        fail "the package and the installation hold different files"

    [ "$(dpkg-deb -f "$deb" Package)" = korvel ] || fail "the package is not named korvel"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
        fail "the package is for '$(dpkg-deb -f "$deb" Architecture)', not $(dpkg --print-architecture)"
    version=$(dpkg-deb -f "$deb" Version)
    said=$("$work/root/usr/bin/korvel" --version) ||
        fail "the packaged korvel does not run"
    [ "$said" = "Korvel $version" ] || fail "the packaged korvel says '$said'; the package is version $version"
    zcat "$work/root/usr/share/doc/korvel/changelog.gz" >"$work/changelog"
    changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
    [ "$changelog_version" = "$version" ] ||
        fail "the changelog's newest entry is $changelog_version; the package is version $version"
    release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' \
        "$work/root/usr/share/metainfo/$app_id.metainfo.xml")
    [ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not $version"
    readelf -S -W "$work/root/usr/bin/korvel" | grep -qE ' \.(debug_[a-z]+|symtab|comment) ' &&
        fail "the packaged korvel keeps debugging data or notes: $(readelf -S -W "$work/root/usr/bin/korvel" | grep -oE ' \.(debug_[a-z]+|symtab|comment) ' | tr -d '\n')"

    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libqt6core6 libqt6widgets6 libstdc++6; do
        [[ "$depends" == *"$library "* || "$depends" == *"$library" ]] ||
            fail "Depends does not list $library: $depends"
    done
    [[ "$depends" != *libqt6svg* ]] || fail "Depends lists Qt SVG, which only the build uses: $depends"
    [ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, shared-mime-info, qt6-translations-l10n, qt6-wayland" ] ||
        fail "Recommends is '$(dpkg-deb -f "$deb" Recommends)', not xdg-utils, shared-mime-info, qt6-translations-l10n, qt6-wayland"
    grep -q ' \./usr/share/korvel/translations/korvel_de\.qm$' <<<"$contents" ||
        fail "the package has no German translation in /usr/share/korvel/translations"

    # An install without recommends brings every library that the program and Qt's X11 platform
    # plugin load: each comes from a package that Depends reaches through Depends alone.
    mapfile -t depended < <(sed 's/([^)]*)//g; s/[,|]/\n/g; s/ //g' <<<"$depends" | grep .)
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances "${depended[@]}" | grep -v '^ ' | sort -u >"$work/reached.txt"
    mapfile -t loaded < <({ ldd "$work/root/usr/bin/korvel"; ldd "$xcb_plugin"; } |
        awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u)
    { echo "$xcb_plugin"; printf '%s\n' "${loaded[@]}"; } >"$work/loaded.txt"
    packages_owning "$xcb_plugin" "${loaded[@]}" >"$work/owners.txt"
    [ "$(wc -l <"$work/owners.txt")" -gt 1 ] || fail "dpkg knows no package of the loaded libraries"
    missing=$(comm -23 "$work/owners.txt" "$work/reached.txt" | tr '\n' ' ')
    [ -z "$missing" ] || fail "an install without recommends lacks $missing(what korvel loads: $(tr '\n' ' ' <"$work/loaded.txt"))"
    as_packager apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        fail "apt-get cannot install the package: $(cat "$work/apt.log")"

    # Errors, warnings and information alike: the hardening tags are information.
    as_packager lintian --fail-on error,warning,info --display-level '>=pedantic' --tag-display-limit 0 \
        "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
fi

if [ "$failures" -ne 0 ]; then
    echo "install_test: $failures failures" >&2
    exit 1
fi
echo "install_test: the installation and ${deb##*/} are complete and valid"
