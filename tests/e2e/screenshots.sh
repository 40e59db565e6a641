#!/bin/bash
# Screenshots of the lookup flow: the main window after two lookups (rows
# with thumbnails) and the picture viewer opened by a click on a thumbnail.
# The real program runs under an X server of its own with a light window
# manager, against the fake callbooks, typed into with xdotool. Saves
# docs/screenshots/lookup.png and viewer.png.
# Usage: tests/e2e/screenshots.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/screenshots
mkdir -p "$out"

"$root/tests/support/with-xvfb" bash ${TRACE:+-x} -s "$build" "$out" <<'EOF'
set -euo pipefail
build=$1
out=$2
home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache QT_QPA_PLATFORM=xcb
data=$XDG_DATA_HOME/Tarvik
mkdir -p "$XDG_CONFIG_HOME/Tarvik" "$data"

# An own position near Amsterdam, sorting by date and time (newest first),
# named lists, and a few stations already in the first list.
printf '%s\r\n' 'LatLon:' '52.37' '4.89' 'Sort:' ' 1 ' ' 0 ' 'Startup:' '0' '' '' '' \
    ' 0 ' ' 0 ' 'Friends' 'DX' 'Europe' 'Contest' 'Later' '1' 'Maps:' ' 0 ' >"$data/Tarvik.cfg"
printf '%s\r\n' \
    'PA3XYZ*Jan*49°*Jan de Vries*Dorpsstraat 4*Groningen*Netherlands*53.2194*6.5665*20240305101500*' \
    'G4ABC*Dave*268°*David Brown*12 High St*Cambridge*England*52.2053*0.1218*20240302140000*' \
    'EA4XYZ*Pepe*209°*Jose Garcia*Calle Mayor 1*Madrid*Spain*40.4168*-3.7038*20240301090000*' \
    >"$data/List1.dat"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$build/tests/support/fake-callbook-server" --hosts-file "$XDG_CONFIG_HOME/Tarvik/Tarvik.conf" \
    >"$home/ports" &
server=$!
sleep 1
"$build/bin/tarvik" >/dev/null 2>&1 &
app=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tarvik$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ]
sleep 1

shot() { # FILE: the main window with its frame, and what lies over it
    # The window manager's frame: the ancestor just below the root window.
    local frame=$window parent rootid
    rootid=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    while parent=$(xwininfo -tree -id "$frame" | awk '/Parent window id/ { print $4 }') &&
        [ "$((parent))" != "$((rootid))" ]; do
        frame=$parent
    done
    eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ { print "fx=" $4 }
        /Absolute upper-left Y/ { print "fy=" $4 } /Width:/ { print "fw=" $2 }
        /Height:/ { print "fh=" $2 }')"
    local x0=$fx y0=$fy x1=$((fx + fw)) y1=$((fy + fh)) w
    # Other windows of the program (the viewer) shown whole, with a margin.
    for w in $(xdotool search --onlyvisible --name '^Tarvik$'); do
        [ "$w" = "$window" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        x0=$((X - 8 < x0 ? X - 8 : x0))
        y0=$((Y - 8 < y0 ? Y - 8 : y0))
        x1=$((X + WIDTH + 8 > x1 ? X + WIDTH + 8 : x1))
        y1=$((Y + HEIGHT + 8 > y1 ? Y + HEIGHT + 8 : y1))
    done
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+${x0}+${y0}" +repage "$1"
}
lookup() { # CALLSIGN
    xdotool windowfocus --sync "$window"
    xdotool type --delay 40 "$1"
    xdotool key Return
    sleep 4 # the page, the picture and the new-record flash
}

# DL1TVK at QRZ (an animated picture), then K1TVK at eHam: the newest row
# comes first.
xdotool mousemove --window "$window" 25 10 click 1
sleep 0.5
xdotool key Down Down Return
sleep 0.5
lookup dl1tvk
xdotool mousemove --window "$window" 25 10 click 1
sleep 0.5
xdotool key Down Return
sleep 0.5
lookup 'de k1tvk/p'
xdotool mousemove --window "$window" 300 300
sleep 0.5
shot "$out/lookup.png"

# The thumbnail of the first row: 2350 twips from the grid's left edge,
# below the black line under the header labels.
import -window "$window" -crop 1x200+150+0 +repage txt:"$home/column.txt"
header=$(awk -F'[,:]' '/#000000/ && $2 > 30 { print $2; exit }' "$home/column.txt")
xdotool mousemove --window "$window" 156 $((header + 9)) click 1
sleep 1
shot "$out/viewer.png"
xdotool click 1
sleep 0.5

kill "$app" "$server" "$wm"
wait "$app" "$server" 2>/dev/null || true
rm -rf "$home"
EOF
echo "$out/lookup.png"
echo "$out/viewer.png"
