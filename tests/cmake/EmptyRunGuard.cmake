# A GoogleTest program whose filter matches nothing prints "Running 0 tests" and exits with
# success: a case renamed since CTest discovered it, or named after bytes that differ from one
# process to the next, would pass without running. Every CTest entry fails on that line instead.
#
# Included by the build (for the entries each folder adds) and by CTest (for the GoogleTest
# cases it discovers), so both use the same pattern.

set(VESK_EMPTY_RUN_PATTERN "Running 0 tests")

function(vesk_fail_empty_runs)
    if(ARGN)
        set_tests_properties(${ARGN} PROPERTIES FAIL_REGULAR_EXPRESSION "${VESK_EMPTY_RUN_PATTERN}")
    endif()
endfunction()

# For the end of a folder's CMakeLists.txt: every entry the folder added so far.
function(vesk_fail_empty_runs_in_this_folder)
    get_property(tests DIRECTORY PROPERTY TESTS)
    vesk_fail_empty_runs(${tests})
endfunction()
