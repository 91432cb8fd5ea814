#!/bin/sh
# Fails when a CTest entry of the build lacks the guard against runs of no test
# (tests/cmake/EmptyRunGuard.cmake): a folder whose CMakeLists.txt does not end with
# vesk_fail_empty_runs_in_this_folder(), or GoogleTest cases discovered without it.
#   EveryEntryGuarded.sh CTEST BUILD_DIR
set -eu

listing="$("$1" --test-dir "$2" --show-only=json-v1)"
entries="$(printf '%s' "$listing" | jq '.tests | length')"
unguarded="$(printf '%s' "$listing" | jq -r '.tests[]
    | select([.properties[]? | select(.name == "FAIL_REGULAR_EXPRESSION") | .value[]
              | select(. == "Running 0 tests")] | length == 0)
    | .name')"

if [ -n "$unguarded" ]; then
    echo "entries that would pass without running a test:"
    printf '%s\n' "$unguarded"
    exit 1
fi

[ "$entries" -gt 0 ] || { echo "no entries listed in $2"; exit 1; }
echo "all $entries entries fail when they run no test"
