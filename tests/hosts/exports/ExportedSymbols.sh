#!/bin/sh
# Compares the dynamic symbols a built binary defines and exports (nm -D --defined-only) with its
# allow list. Every exported symbol must be on the list, and every name on it must be exported,
# except those marked optional with a leading '?' (what the toolchain may or may not add to a
# program). Prints what it found, so that a run shows the count.
#   ExportedSymbols.sh BINARY [NAME | ?NAME]...
set -eu

binary="$1"
shift

exported="$(nm -D --defined-only --format=posix "$binary" | awk '{ sub(/@.*/, "", $1); print $1 }' | sort -u)"
count="$(printf '%s' "$exported" | grep -c . || true)"
echo "$binary exports $count symbols: $(printf '%s\n' "$exported" | tr '\n' ' ')"

status=0
allowed=""

for name in "$@"; do
    case "$name" in
        \?*) allowed="$allowed ${name#\?}" ;;
        *)
            allowed="$allowed $name"
            printf '%s\n' "$exported" | grep -qxF "$name" || { echo "not exported: $name"; status=1; }
            ;;
    esac
done

for symbol in $exported; do
    case " $allowed " in
        *" $symbol "*) ;;
        *) echo "exported but not on the allow list: $symbol"; status=1 ;;
    esac
done

exit "$status"
