#!/bin/sh
# Starts a JACK server of its own (dummy driver, a server name no one else uses), then the built
# standalone application with a scratch home and no audio device chosen before. The application
# must pick the running server by itself: its ports must appear, and a tone burst sent through
# them must come back with a reverb tail (vesk_jack_reverb_probe). Everything started here is
# stopped again, whatever the outcome. Arguments after the probe go to the application (a
# stand-in for it takes its client name and more).
#   JackRoundTrip.sh APP PROBE [APP-ARGUMENTS...]
set -u

app="$1"
probe="$2"
shift 2
client="Vesk Reverb"

scratch="$(mktemp -d)"
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config"
export VESK_SETTINGS_FILE="$scratch/ui-settings.xml"
export VESK_PRESETS_FILE="$scratch/presets.xml"
export JACK_DEFAULT_SERVER="vesk-test-$$"
mkdir -p "$XDG_CONFIG_HOME"

# The application's own settings: input not muted (it is muted by default, against feedback
# through a microphone), and no "audioSetup", so no device has been chosen before.
cat >"$HOME/.config/$client.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
SETTINGS

jackd_pid=""
app_pid=""

stop() {
    # SIGINT is the application's request to quit; a JACK server stops on SIGTERM.
    [ -n "$app_pid" ] && kill -INT "$app_pid" 2>/dev/null
    [ -n "$app_pid" ] && { timeout 30 sh -c "while kill -0 $app_pid 2>/dev/null; do sleep 0.1; done" || kill -KILL "$app_pid" 2>/dev/null; }
    [ -n "$jackd_pid" ] && kill -TERM "$jackd_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap stop EXIT

fail() {
    echo "$1"
    echo "--- JACK server:"; cat "$scratch/jackd.log"
    echo "--- application:"; cat "$scratch/app.log"
    exit 1
}

# A generous client time-out and period: on a busy machine a client may be slow to answer.
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -t 5000 -d dummy -r 48000 -p 1024 >"$scratch/jackd.log" 2>&1 &
jackd_pid=$!
jack_wait --wait --timeout 20 >/dev/null 2>&1 || fail "the JACK server '$JACK_DEFAULT_SERVER' did not start"

"$app" "$@" >"$scratch/app.log" 2>&1 &
app_pid=$!

# One listing per try, kept: a second query could meet a busy server and see nothing.
waited=0
ports=""
while [ "$waited" -lt 600 ]; do
    ports="$(jack_lsp 2>/dev/null)"
    printf '%s\n' "$ports" | grep -qx "$client:out_1" && break
    sleep 0.1
    waited=$((waited + 1))
done

printf '%s\n' "$ports" | grep -qx "$client:out_1" || fail "no ports of '$client' on the JACK server within 60 s; ports: $(printf '%s' "$ports" | tr '\n' ' ')"
echo "ports on the JACK server: $(printf '%s\n' "$ports" | grep "^$client:" | tr '\n' ' ')"

"$probe" "$client" || fail "the signal round trip through '$client' failed"
