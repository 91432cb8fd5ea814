#!/bin/sh
# The standalone application as a command: --help and --version answer without a window or a
# display, anything else unknown is refused, and without a display it says so in one line and
# fails instead of crashing. Run on a (virtual) display, so that an application that opened its
# window instead of answering would hang here until the time-out. Nothing of this writes into
# the home folder.
#   CommandLine.sh APP VERSION
set -u

app="$1"
version="$2"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
mkdir -p "$HOME"
failures=0

fail() {
    echo "FAILED: $1"
    echo "--- stdout:"; cat "$scratch/out"
    echo "--- stderr:"; cat "$scratch/err"
    failures=$((failures + 1))
}

# run [env settings...] -- ARGS: runs the application with a bound, keeps its status in $status.
run() {
    settings=""
    while [ "$1" != "--" ]; do settings="$settings $1"; shift; done
    shift
    # shellcheck disable=SC2086
    timeout 30 env $settings "$app" "$@" >"$scratch/out" 2>"$scratch/err"
    status=$?
}

lines() { grep -c '' "$1"; }

run -- --help
[ "$status" -eq 0 ] || fail "--help ended with status $status"
grep -q '^Usage: vesk-reverb' "$scratch/out" || fail "--help shows no usage line"
grep -q -- '--version' "$scratch/out" || fail "--help does not list --version"

run -u DISPLAY -u WAYLAND_DISPLAY -- --version
[ "$status" -eq 0 ] || fail "--version without a display ended with status $status"
[ "$(head -n 1 "$scratch/out")" = "vesk-reverb (Vesk Reverb) $version" ] || fail "--version's first line is not 'vesk-reverb (Vesk Reverb) $version'"

run -u DISPLAY -u WAYLAND_DISPLAY -- --help
[ "$status" -eq 0 ] || fail "--help without a display ended with status $status"

# No display at all, and a display that is not there: one line on stderr, status 1.
run -u DISPLAY -u WAYLAND_DISPLAY --
[ "$status" -eq 1 ] && [ "$(lines "$scratch/err")" -eq 1 ] && grep -q 'DISPLAY is not set' "$scratch/err" ||
    fail "without a display: status $status, expected 1 and one line naming DISPLAY"

run DISPLAY=:97 --
[ "$status" -eq 1 ] && [ "$(lines "$scratch/err")" -eq 1 ] && grep -q "':97'" "$scratch/err" ||
    fail "with an unreachable display: status $status, expected 1 and one line naming ':97'"

run -- --frobnicate
[ "$status" -eq 1 ] && [ "$(lines "$scratch/err")" -eq 1 ] && grep -q "'--frobnicate'" "$scratch/err" ||
    fail "an unknown option: status $status, expected 1 and one line naming it"

left="$(cd "$HOME" && find . -mindepth 1)"
[ -z "$left" ] || { echo "FAILED: the home folder is no longer empty:"; printf '%s\n' "$left"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || exit 1
echo "--help, --version, no display, an unreachable display and an unknown option all answered"
