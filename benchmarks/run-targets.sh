#!/bin/sh
# Every performance target in one run: the processing costs (vesk_benchmarks), vesk-render's
# speed on a 60 s file, and the open editor's idle CPU (30 s). Each line ends in "met" or
# "NOT met"; the exit status is 1 if any target is not met.
#
#   benchmarks/run-targets.sh [BUILD_DIR]
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
report=$(mktemp)
trap 'rm -f "$report"' EXIT

"$build/benchmarks/vesk_benchmarks" | tee "$report"
echo
"$root/benchmarks/render-speed.sh" "$build/tools/vesk-render" | tee -a "$report"
"$root/benchmarks/editor-idle-cpu.sh" "$build/VeskReverb_artefacts/Release/Standalone/Vesk Reverb" 30 | tee -a "$report"

! grep -q "NOT met" "$report"
