#!/bin/sh
# Starts the built standalone application on the (virtual) display the test runs on, looks for
# its main window by exact title, the way a user finds it in a window list, checks that its
# window class is the one the menu entry names (StartupWMClass, by which a desktop ties the
# window to its menu entry and icon), and then quits it the way Ctrl+C in a terminal does. The
# application must shut down cleanly: in a sanitizer build that is where leaks and faults during
# start-up and shut-down are reported.
#   WindowTitle.sh APP TITLE DESKTOP_ENTRY
set -u

app="$1"
title="$2"
entry="$3"

"$app" >/dev/null &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

# --sync waits until the window exists; the bound only keeps a broken start from hanging the run.
if ! timeout 60 xdotool search --sync --name "^${title}\$" >/dev/null; then
    echo "no window titled '${title}'; windows on the display:"
    for id in $(xdotool search --name '.' 2>/dev/null); do
        xdotool getwindowname "$id"
    done
    exit 1
fi
echo "found the window '${title}'"

# WM_CLASS(STRING) = "instance", "class"
id="$(xdotool search --name "^${title}\$" | head -n 1)"
class="$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS([A-Z_]*) = "[^"]*", "\(.*\)"$/\1/p')"
startup="$(sed -n 's/^StartupWMClass=//p' "$entry")"
if [ -z "$class" ] || [ "$class" != "$startup" ]; then
    echo "the window's class is '${class}', the menu entry's StartupWMClass '${startup}'"
    exit 1
fi
echo "the window's class '${class}' is the menu entry's StartupWMClass"

# The framework takes SIGINT as a request to quit; give the shut-down a generous bound.
kill -INT "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
done

if kill -0 "$pid" 2>/dev/null; then
    echo "the application did not quit within 30 s of SIGINT"
    exit 1
fi

wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the application quit with status ${status}"
    exit 1
fi
echo "the application quit cleanly"
