#!/bin/sh
# Instructions per stereo frame of the project's reverb core and of juce::Reverb, as counted
# by callgrind: one pass of each over 10 s of noise at 48 kHz in 512-frame blocks, with the
# start-up room settings. Usage: benchmarks/count-instructions.sh [BUILD_DIR]
set -eu

build_dir="${1:-build}"
program="$build_dir/benchmarks/vesk_benchmarks"
[ -x "$program" ] || { echo "count-instructions: $program is not built" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "count-instructions: valgrind is not installed" >&2; exit 1; }

out="$(mktemp)"
trap 'rm -f "$out"' EXIT

frames="$(valgrind --tool=callgrind --callgrind-out-file="$out" "$program" --instructions 2>/dev/null | awk '/^frames / { print $2 }')"

callgrind_annotate --inclusive=yes "$out" | awk -v frames="$frames" '
    /ReverbContender<juce::Reverb>::process/ { gsub (",", "", $1); framework = $1 }
    /ReverbContender<ReverbCore>::process/   { gsub (",", "", $1); core = $1 }
    END {
        if (framework == "" || core == "" || frames == "") { print "count-instructions: callgrind found no reverb" > "/dev/stderr"; exit 1 }
        printf "juce::Reverb   %8.1f instructions per stereo frame\n", framework / frames
        printf "ReverbCore     %8.1f instructions per stereo frame\n", core / frames
        printf "ratio          %8.3f\n", core / framework
    }'
