#!/bin/sh
# Idle cost of the open editor: starts the built Standalone on a virtual display (xvfb-run),
# where it opens its window at the Medium size with no audio device, leaves it alone for a while
# and prints the CPU time it used as a percentage of one core (user + system time of all its
# threads, from /proc/PID/stat, over the wall time). The target is 1 % or less.
#
#   benchmarks/editor-idle-cpu.sh [APP [SECONDS]]
#
# APP defaults to the Standalone in build/, SECONDS to 30. The application runs with a scratch
# home folder, UI settings file and presets file, so the user's own files are never read or
# written, and everything started here is stopped again, also when the run is interrupted.
set -eu

title="Vesk Reverb"
settle_seconds=10

fail()
{
    echo "editor-idle-cpu: $*" >&2
    exit 1
}

# User plus system time of a process so far, in clock ticks. The name in field 2 may hold
# spaces, so the fields are counted after its closing parenthesis.
cpu_ticks()
{
    sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# A sleep that a signal can cut short: the shell runs its traps only between commands.
pause()
{
    sleep "$1" &
    wait $! || true
}

# Runs inside xvfb-run: start, wait for the window, measure, quit. Its own process ID goes to
# $1 so that the outer script can stop it.
measure()
{
    echo $$ > "$1"
    app="$2"
    seconds="$3"

    "$app" >/dev/null 2>&1 &
    pid=$!
    trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM

    timeout 60 xdotool search --sync --name "^${title}\$" >/dev/null \
        || fail "no window titled '${title}' within 60 s"

    # Start-up (decoding the artwork, the first paints) is not idling.
    pause "$settle_seconds"

    before=$(cpu_ticks "$pid")
    pause "$seconds"
    after=$(cpu_ticks "$pid")
    kill -0 "$pid" 2>/dev/null || fail "the Standalone quit while it was measured"

    awk -v ticks="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN {
        percent = 100 * ticks / (hz * s)
        printf "editor idle CPU (Standalone, Medium, no audio, %d s): %.2f %% of one core  target <= 1 %%  %s\n", s, percent, (percent <= 1 ? "met" : "NOT met")
    }'

    # The framework takes SIGINT as a request to quit.
    kill -INT "$pid"
    wait "$pid" 2>/dev/null || true
}

if [ "${1:-}" = "--on-display" ]; then
    measure "$2" "$3" "$4"
    exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
app="${1:-$root/build/VeskReverb_artefacts/Release/Standalone/$title}"
seconds="${2:-30}"

[ -x "$app" ] || fail "no Standalone at '$app' (build the VeskReverb_Standalone target first)"
case "$seconds" in
    ''|*[!0-9]*|0) fail "SECONDS must be a whole number above 0, got '$seconds'" ;;
esac
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

scratch=$(mktemp -d)
mkdir "$scratch/home"
trap 'rm -rf "$scratch"' EXIT

HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
VESK_SETTINGS_FILE="$scratch/ui.settings" VESK_PRESETS_FILE="$scratch/presets.xml" \
    xvfb-run -a "$0" --on-display "$scratch/measure.pid" "$app" "$seconds" &
runner=$!

# An interrupted run stops the measurement, which stops the Standalone; xvfb-run then stops
# its display.
trap 'kill -TERM "$(cat "$scratch/measure.pid" 2>/dev/null)" 2>/dev/null; wait "$runner"; exit 130' INT TERM
wait "$runner"
