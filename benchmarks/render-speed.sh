#!/bin/sh
# Speed of vesk-render at the start-up settings on a 60 s stereo 48 kHz file, reading and
# writing included, as a multiple of real time (target: 400 or more). The file is pink noise
# made with sox; each run renders it with the automatic tail, and the figures are the medians
# of the runs' wall-clock and CPU times (user + system), measured against the input's 60 s.
#
#   benchmarks/render-speed.sh [VESK_RENDER [RUNS]]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
render="${1:-$root/build/tools/vesk-render}"
runs="${2:-7}"
seconds=60
target=400

[ -x "$render" ] || { echo "render-speed: no vesk-render at '$render'" >&2; exit 1; }
command -v sox >/dev/null || { echo "render-speed: sox is needed (scripts/setup.sh installs it)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

sox -n -r 48000 -c 2 -b 24 "$scratch/in.wav" synth "$seconds" pinknoise vol 0.3

# A scratch presets file: the render never reads the user's own.
export VESK_PRESETS_FILE="$scratch/presets.xml"

i=0
while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%e %U %S" -o "$scratch/time" "$render" --force "$scratch/in.wav" "$scratch/out.wav" >/dev/null
    awk '{ print $1, $2 + $3 }' "$scratch/time" >> "$scratch/times"
    i=$((i + 1))
done

sort -n -k1,1 "$scratch/times" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $1 }' > "$scratch/wall"
sort -n -k2,2 "$scratch/times" | awk -v n="$runs" 'NR == int((n + 1) / 2) { print $2 }' > "$scratch/cpu"

awk -v wall="$(cat "$scratch/wall")" -v cpu="$(cat "$scratch/cpu")" -v s="$seconds" -v t="$target" -v n="$runs" 'BEGIN {
    wallx = wall > 0 ? s / wall : 0; cpux = cpu > 0 ? s / cpu : 0
    printf "vesk-render, 60 s stereo 48 kHz, start-up settings, median of %d: %.0fx real time (wall, %.3f s), %.0fx (CPU, %.3f s)  target >= %d  %s\n",
           n, wallx, wall, cpux, cpu, t, (wallx >= t ? "met" : (cpux >= t ? "met on CPU time, NOT on wall time" : "NOT met"))
}'
