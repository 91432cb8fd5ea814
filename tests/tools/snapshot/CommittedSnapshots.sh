#!/bin/sh
# Fails when a picture in docs/snapshots is not what vesk-snapshot draws today, pixel for
# pixel, or when the two sets of pictures differ in their names.
#   CommittedSnapshots.sh VESK_SNAPSHOT COMMITTED_DIR DRAW_SCRIPT
set -eu

snapshot="$1"
committed="$2"
draw="$3"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$draw" "$scratch" "$snapshot" > /dev/null

status=0
advice="(scripts/draw-snapshots draws them all again)"

for picture in "$committed"/*.png; do
    name="$(basename "$picture")"

    if [ ! -f "$scratch/$name" ]; then
        echo "$name is committed but scripts/draw-snapshots does not draw it"
        status=1
        continue
    fi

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

[ "$status" -eq 0 ] && echo "every picture in $committed is what vesk-snapshot draws"
exit "$status"
