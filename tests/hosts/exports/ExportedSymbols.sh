#!/bin/sh
# Compares the dynamic symbols a built binary defines and exports (nm -D --defined-only, with
# their version tags, as in _ZSt4cout@GLIBCXX_3.4) with its allow list. Every exported symbol must
# match an entry (a shell pattern), and every entry must be exported, except those marked optional
# with a leading '?': what the toolchain may or may not give a program. Prints what it found, so
# that a run shows the count.
#   ExportedSymbols.sh BINARY [NAME | ?PATTERN]...
set -eu

binary="$1"
shift

exported="$(nm -D --defined-only --format=posix "$binary" | awk '{ print $1 }' | sort -u)"
count="$(printf '%s' "$exported" | grep -c . || true)"
echo "$binary exports $count symbols: $(printf '%s\n' "$exported" | tr '\n' ' ')"

status=0

for entry in "$@"; do
    case "$entry" in
        \?*) ;;
        *) printf '%s\n' "$exported" | grep -qxF "$entry" || { echo "not exported: $entry"; status=1; } ;;
    esac
done

for symbol in $exported; do
    allowed=no

    for entry in "$@"; do
        # shellcheck disable=SC2254 # the entries are patterns
        case "$symbol" in
            ${entry#\?}) allowed=yes ;;
        esac
    done

    [ "$allowed" = yes ] || { echo "exported but not on the allow list: $symbol"; status=1; }
done

exit "$status"
