#!/bin/sh
# Checks the built LV2 bundle's description files against the installed LV2 vocabularies with
# lv2_validate (lv2-dev, which runs sord_validate from sordi). lv2_validate cannot take paths with
# spaces, so the files are copied to a plain scratch folder first.
#   Lv2Validate.sh BUNDLE SCRATCH
set -eu

bundle="$1"
scratch="$2"

command -v lv2_validate >/dev/null && command -v sord_validate >/dev/null ||
    { echo "lv2_validate and sord_validate are needed (Debian packages lv2-dev and sordi)"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch/bundle"
cp "$bundle"/*.ttl "$scratch/bundle/"
ls "$scratch/bundle"

status=0
lv2_validate "$scratch"/bundle/*.ttl >"$scratch/report.txt" 2>&1 || status=$?
cat "$scratch/report.txt"

if [ "$status" -ne 0 ] || grep -q "^error" "$scratch/report.txt"; then
    echo "lv2_validate finds errors in $bundle"
    exit 1
fi

grep -q "Found 0 errors" "$scratch/report.txt" || { echo "lv2_validate did not report its count"; exit 1; }
