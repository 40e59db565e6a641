#!/bin/bash
# Screenshots of the Setup and add/edit windows in English and German, and of
# the list names window beside the main one, each under an X server of its
# own with a light window manager, saved to docs/screenshots/.
# Usage: tests/app/dialogs/screenshots.sh [BUILD-DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
prog=$build/tests/dialog-screenshots
out=$root/docs/screenshots
mkdir -p "$out"

shoot() { # DIALOG FILE [LANGUAGE-INDEX]
    "$root/tests/support/with-xvfb" bash -c '
        set -euo pipefail
        prog=$1
        file=$2
        shift 2
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        sleep 1
        coproc app { "$prog" "$@"; }
        app_pid=$app_PID
        read -r word x y w h <&"${app[0]}"
        [ "$word" = ready ]
        import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
        kill "$app_pid" "$wm"
        wait "$app_pid" 2>/dev/null || true
    ' shoot "$prog" "$out/$2" "$1" ${3:+"$root/data" "$3"}
    echo "$out/$2"
}

shoot setup setup-english.png
shoot setup setup-german.png 2
shoot addedit addedit-english.png
shoot addedit-zero addedit-german.png 2
shoot listnames listnames-english.png
