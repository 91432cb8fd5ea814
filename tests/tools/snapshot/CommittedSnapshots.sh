#!/bin/sh
# Fails when a picture in docs/snapshots is not what vesk-snapshot draws today, pixel for
# pixel, or when the two sets of pictures differ in their names.
#
# The pictures can only match the JUCE that drew them (text is shaped and drawn differently from
# one version to another); scripts/draw-snapshots records that version beside them. Built with
# another JUCE, the names are still compared but the pixels are not, and the test says so and
# exits with status 77, which CTest shows as a skip.
#   CommittedSnapshots.sh VESK_SNAPSHOT COMMITTED_DIR DRAW_SCRIPT
# VESK_SNAPSHOT_JUCE_VERSION, when set, stands in for the version vesk-snapshot reports: the
# test of the skip itself pretends another JUCE with it.
set -eu

snapshot="$1"
committed="$2"
draw="$3"

record="$committed/drawn-with-juce.txt"
advice="(scripts/draw-snapshots draws them all again)"

if [ ! -f "$record" ]; then
    echo "$record is missing: it names the JUCE that drew the pictures $advice"
    exit 1
fi

drawn_with="$(cat "$record")"
built_with="${VESK_SNAPSHOT_JUCE_VERSION:-$("$snapshot" --juce-version)}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$draw" "$scratch" "$snapshot" > /dev/null

status=0

for picture in "$committed"/*.png; do
    name="$(basename "$picture")"

    if [ ! -f "$scratch/$name" ]; then
        echo "$name is committed but scripts/draw-snapshots does not draw it"
        status=1
        continue
    fi

    [ "$drawn_with" = "$built_with" ] || continue

    # compare prints the number of differing pixels ("AE"), or why it could not compare.
    differing="$(compare -metric AE "$picture" "$scratch/$name" null: 2>&1 || true)"

    if [ "${differing%% *}" != "0" ]; then
        echo "$name differs from what vesk-snapshot draws: $differing pixels $advice"
        status=1
    fi
done

for drawn in "$scratch"/*.png; do
    if [ ! -f "$committed/$(basename "$drawn")" ]; then
        echo "$(basename "$drawn") is drawn but not committed in $committed $advice"
        status=1
    fi
done

[ "$status" -eq 0 ] || exit 1

if [ "$drawn_with" != "$built_with" ]; then
    echo "skipped: the pictures in $committed were drawn with JUCE $drawn_with and this vesk-snapshot" \
         "is built with JUCE $built_with, which shapes and draws text differently; only their names" \
         "were compared $advice"
    exit 77
fi

echo "every picture in $committed is what vesk-snapshot draws (JUCE $built_with)"
