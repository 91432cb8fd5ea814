#!/bin/sh
# The standalone application's window on a high-resolution display without a desktop scale
# setting: the X resource Xft.dpi (set with xrdb, as window managers' set-ups do) or GDK_SCALE
# must scale it. Measures the real window on the (virtual) display, which must be large enough
# for a window at twice its size, against the window at 1x.
#   WindowScale.sh APP TITLE
set -u

app="$1"
title="$2"

scratch="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

# Sets the display's resources to exactly $1 (nothing when empty).
resources() {
    printf '%s\n' "$1" | xrdb -nocpp -load - || { echo "xrdb could not set the resources"; exit 1; }
}

# window_width [VARIABLE=VALUE]: starts the application with a fresh home, prints its window's
# width in pixels once the window is there, and quits it.
window_width() {
    rm -rf "$scratch/home"
    mkdir -p "$scratch/home"
    env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" "$@" "$app" >"$scratch/app.log" 2>&1 &
    pid=$!
    id="$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)"
    [ -n "$id" ] || { echo "no window titled '$title' within 60 s" >&2; cat "$scratch/app.log" >&2; return 1; }
    settled_width "$id"
    kill -INT "$pid"
    timeout 30 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" || kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    echo "$width"
}

# settled_width WINDOW: the window's width once three readings 0.2 s apart agree (the window
# may be mapped before it gets its final size); at most 20 s.
settled_width() {
    width=""
    same=0
    tries=0
    while [ "$same" -lt 3 ] && [ "$tries" -lt 100 ]; do
        eval "$(xdotool getwindowgeometry --shell "$1")"
        if [ "$WIDTH" = "$width" ]; then same=$((same + 1)); else same=1; width="$WIDTH"; fi
        tries=$((tries + 1))
        sleep 0.2
    done
}

failures=0

# expect NAME SCALE RESOURCES [VARIABLE=VALUE]
expect() {
    name="$1"
    scale="$2"
    resources "$3"
    shift 3
    width="$(window_width "$@")" || exit 1
    wanted="$(awk "BEGIN { printf \"%d\", $base * $scale + 0.5 }")"
    difference=$((width - wanted))
    if [ "${difference#-}" -le 2 ]; then
        echo "$name: $width px wide, ${scale}x of $base"
    else
        echo "FAILED $name: $width px wide, expected ${scale}x of $base = $wanted"
        failures=$((failures + 1))
    fi
}

resources ""
base="$(window_width)" || exit 1
echo "no scale asked for: $base px wide"

expect "Xft.dpi: 192" 2 "Xft.dpi: 192"
expect "Xft.dpi: 144" 1.5 "Xft.dpi: 144"
expect "GDK_SCALE=2" 2 "" GDK_SCALE=2
expect "GDK_SCALE=1 over Xft.dpi: 192" 1 "Xft.dpi: 192" GDK_SCALE=1

[ "$failures" -eq 0 ]
