#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck disable=SC1003  # the device paths of the shots end with a backslash
# scripts/screenshots.sh [OUT_DIR]: makes the pictures of Korvel that the README shows.
#
# Builds build/korvel, lays out a demonstration device in a temporary folder (files it makes
# itself), and for every shot below starts Korvel on that device on a virtual X server whose
# screen is the device's screen, drives the window with xdotool and saves the screen as
# OUT_DIR/NAME.png (docs/pictures by default). The pictures are never edited by hand: change
# a shot here and run the script again.
#
# A shot is one line:
#     shot NAME WxH FOLDER STEPS
#   NAME    the picture's name, without .png
#   WxH     the device's screen; Korvel runs with --screen=WxH on a screen of that size
#   FOLDER  the device folder Korvel starts in (its -p option), or "" for none
#   STEPS   what to do once the window shows, as shell commands made of the steps below
#           (press, select_row, hold_row, open_menu); "" for nothing. The picture is taken
#           when they are done.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
out=${1:-$here/docs/pictures}
mkdir -p "$out"
out=$(cd "$out" && pwd)

scripts/ensure-packages.sh build screenshots
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZER= >/dev/null
cmake --build build --target korvel >/dev/null
korvel=$here/build/korvel

work=$(mktemp -d)
xvfb_pid=
korvel_pid=
stop_shot() {
    local pid
    for pid in $korvel_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    korvel_pid=
    xvfb_pid=
}
trap 'stop_shot; rm -rf "$work"' EXIT

# Korvel sees only this run's folders, never the host's own Qt settings or per-user device.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The pictures are English unless SHOT_LOCALE names another (de_DE.UTF-8); Qt reads the name
# from the environment, so the locale need not be generated.
export QT_QPA_PLATFORM=xcb LC_ALL=${SHOT_LOCALE:-C.UTF-8}
# How long the window gets to paint after a step; the steps have nothing to wait on.
settle=0.6

# ---- The demonstration device ---------------------------------------------------------------

device=$work/device

# shortcut DEVICE_FILE TARGET: a shortcut in the device's text form, "length#target".
shortcut() {
    mkdir -p "$(dirname "$device/$1")"
    printf '%d#%s' "${#2}" "$2" >"$device/$1"
}

# filler DEVICE_FILE SIZE: a file of SIZE bytes (sparse; its contents do not show).
filler() {
    mkdir -p "$(dirname "$device/$1")"
    truncate -s "$2" "$device/$1"
}

# picture DEVICE_FILE WxH GRADIENT: a real image, so that a viewer shows a real header.
picture() {
    mkdir -p "$(dirname "$device/$1")"
    convert -size "$2" "gradient:$3" -define png:exclude-chunks=date,time "$device/$1"
}

lay_out_device() {
    mkdir -p "$device"/Windows/{StartUp,Fonts,Rings,AppMgr,Favorites} \
        "$device/Windows/Start Menu/Programs" "$device/My Documents/My Music" \
        "$device/My Documents/My Pictures" "$device/Application Data"

    picture "My Documents/My Pictures/Beach.jpg" 640x480 skyblue-khaki
    picture "My Documents/My Pictures/Harbour at dusk.jpg" 800x600 navy-orange
    picture "My Documents/My Pictures/Garden.png" 320x240 palegreen-darkgreen
    picture "My Documents/My Pictures/Birthday cake.jpg" 1024x768 pink-white
    picture "My Documents/My Pictures/Snow.gif" 160x120 white-lightsteelblue
    filler "My Documents/My Music/Morning Walk.mp3" 3567104
    filler "My Documents/My Music/Evening Rain.mp3" 4718592
    filler "My Documents/My Music/Theme from the Road.wma" 2202009
    filler "My Documents/My Music/Lullaby.mp3" 1887436
    printf 'Milk\r\nBread\r\nApples\r\nBatteries for the clock\r\n' >"$device/My Documents/Shopping list.txt"
    printf 'Call the harbour office about the mooring fee.\r\n' >"$device/My Documents/Notes.txt"
    filler "My Documents/Letter to Anna.psw" 14336

    filler Windows/Rings/Ring1.wav 41290
    filler Windows/Rings/Chimes.wav 22638
    filler Windows/Rings/Alarm.wav 15360
    filler Windows/Startup.wav 56320
    filler Windows/Notify.wav 9216
    filler Windows/Reminder.wav 30720
    filler "Windows/Alarm 1.wav" 44032
    filler "Windows/Alarm 2.wav" 51200
    filler Windows/Click.wav 2048
    filler Windows/Shutdown.wav 61440
    filler "Windows/Bird song.mp3" 412672
    filler Windows/Marimba.wma 185344
    filler Windows/Fonts/tahoma.ttf 249600
    filler Windows/Fonts/tahomabd.ttf 234012
    filler Windows/Fonts/cour.ttf 302668
    for program in calc clock fexplore iexplore pword wmplayer notes solitaire; do
        filler "Windows/$program.exe" $((40960 + ${#program} * 12288))
    done
    for library in coredll aygshell commctrl ole32; do
        filler "Windows/$library.dll" $((81920 + ${#library} * 20480))
    done
    filler Windows/ctlpnl.cpl 28672
    printf '<html><body><h1>Welcome</h1><p>Tap Start to begin.</p></body></html>\r\n' >"$device/Windows/welcome.htm"
    picture Windows/clock.png 48x48 gray-white
    picture Windows/Tips.gif 96x64 gold-white

    shortcut "Windows/StartUp/Clock.lnk" '\Windows\clock.exe'
    shortcut "Windows/Start Menu/Pocket Word.lnk" '\Windows\pword.exe'
    shortcut "Windows/Start Menu/Internet Explorer.lnk" '\Windows\iexplore.exe'
    shortcut "Windows/Start Menu/Programs/Calculator.lnk" '\Windows\calc.exe'
    shortcut "Windows/Start Menu/Programs/File Explorer.lnk" '\Windows\fexplore.exe'
    shortcut "Windows/Start Menu/Programs/Notes.lnk" '\Windows\notes.exe'
    shortcut "Windows/Start Menu/Programs/Games/Solitaire.lnk" '\Windows\solitaire.exe'
    shortcut "Windows/Start Menu/Programs/Accessories/Notes.lnk" '\Windows\notes.exe'
    printf '[InternetShortcut]\r\nURL=https://korvel.example.org/\r\n' >"$device/Windows/Favorites/Korvel.url"
    mkdir -p "$device/Windows/Favorites/News" "$device/Windows/Favorites/Travel"
    printf '[InternetShortcut]\r\nURL=https://weather.example.org/\r\n' >"$device/Windows/Favorites/News/Weather.url"
    printf '[InternetShortcut]\r\nURL=https://ferries.example.org/\r\n' >"$device/Windows/Favorites/Travel/Ferries.url"
    filler "Application Data/Notes/notes.dat" 6144
    filler mxip_system.vol 524288
    filler cemail.vol 262144
}

# ---- Steps, run once the window shows -------------------------------------------------------

# press KEY...: keys as xdotool names them (Down, Return, alt+Down, Menu, ctrl+r, ...).
press() {
    xdotool key --delay 80 "$@"
    sleep "$settle"
}

# select_row N: moves the keyboard focus into the list and selects its row N (from 1).
select_row() {
    # From the folder box, which has the focus at start-up, past the path box into the list;
    # End and Home select the first row even when it is already the current one.
    xdotool key --delay 80 Tab Tab End Home
    local down
    for ((down = 1; down < $1; down++)); do
        xdotool key Down
    done
    sleep "$settle"
}

# hold_row N: selects row N and opens its tap-and-hold menu with the menu key.
hold_row() {
    select_row "$1"
    press Menu
}

# open_menu Menu|Tools: opens a drop-down menu of the menu bar. Its first button is at the
# bar's left end, at the bottom of the screen; the keys move on from there.
open_menu() {
    xdotool mousemove 25 $((screen_height - 10)) click 1
    sleep "$settle"
    [ "$1" = Tools ] && press Right
    # Out of the way, so that no item is shown under the pointer.
    xdotool mousemove $((screen_width - 1)) 0
    sleep "$settle"
}

# ---- Taking a shot --------------------------------------------------------------------------

shot() {
    local name=$1 size=$2 folder=$3 steps=$4
    screen_width=${size%x*}
    screen_height=${size#*x}

    local fifo=$work/display
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    local number
    read -r number <"$fifo"
    export DISPLAY=:$number

    local arguments=(--device-root="$device" --screen="$size")
    [ -n "$folder" ] && arguments+=(-p "\"$folder\"")
    "$korvel" "${arguments[@]}" >"$work/korvel.log" 2>&1 &
    korvel_pid=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name '^Korvel$' >/dev/null; then
        cat "$work/korvel.log" >&2
        echo "screenshots: Korvel did not show its window for $name" >&2
        exit 1
    fi
    sleep "$settle"
    eval "$steps"
    import -window root -define png:exclude-chunks=date,time "$out/$name.png"
    stop_shot
    echo "screenshots: $out/$name.png"
}

lay_out_device

# ---- The shots of the finished program ------------------------------------------------------

shot main-240x320 240x320 '\My Documents\My Pictures\' 'select_row 2'
shot main-480x640 480x640 '\Windows\' 'select_row 4'
shot main-640x480 640x480 '\My Documents\My Music\' 'select_row 3'
shot folder-box 480x640 '\Windows\' 'press alt+Down'
shot menu-open 480x640 '\My Documents\My Pictures\' 'open_menu Menu; press Down Down Right'
shot tap-and-hold 480x640 '\My Documents\My Pictures\' 'hold_row 2'

# ---- Dialogs ---------------------------------------------------------------------------------
# A dialog is reached from a row's tap-and-hold menu with the keys of its item: hold_row N, then
# one Down for each item down to it, then Return (the picture shows the dialog the item opens).

shot picker-240x320 240x320 '\My Documents\My Pictures\' 'hold_row 1; press Down Return'
shot rename-240x320 240x320 '\My Documents\My Pictures\' 'select_row 2; press F2'
shot quick-view-hex 480x640 '\My Documents\My Pictures\' 'hold_row 1; press Down Down Return'
