#!/bin/sh
# Starts the built standalone application on the (virtual) display the test runs on and looks for
# its main window by exact title, the way a user finds it in a window list.
#   WindowTitle.sh APP TITLE
set -u

app="$1"
title="$2"

"$app" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

# --sync waits until the window exists; the bound only keeps a broken start from hanging the run.
if timeout 60 xdotool search --sync --name "^${title}\$" >/dev/null; then
    echo "found the window '${title}'"
    exit 0
fi

echo "no window titled '${title}'; windows on the display:"
for id in $(xdotool search --name '.' 2>/dev/null); do
    xdotool getwindowname "$id"
done
exit 1
