# The guard against entries that run no test, on a CTest file of its own: an entry whose
# GoogleTest filter names a case that does not exist (as a case discovered under a name that
# changed since) must fail, and an entry that runs a real case must still pass.
#
#   cmake -DCTEST=<ctest> -DTESTS=<vesk_tests> -DGUARD=<EmptyRunGuard.cmake> -DWORK_DIR=<dir>
#         -P EmptyRunGuardTest.cmake

cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/CTestTestfile.cmake"
     "include([==[${GUARD}]==])\n"
     "add_test(renamed_case [==[${TESTS}]==] --gtest_filter=SampleGuardBadValue.NoSuchCase)\n"
     "add_test(real_case [==[${TESTS}]==] --gtest_filter=SampleGuardBadValue.*)\n"
     "vesk_fail_empty_runs(renamed_case real_case)\n")

function(run_entry name expected_result)
    execute_process(COMMAND "${CTEST}" --test-dir "${WORK_DIR}" -R "^${name}$" --output-on-failure
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected_result STREQUAL "fails" AND NOT output MATCHES "Error regular expression found in output")
        # The program itself ends with success when its filter matches nothing: only the guard fails it.
        message(FATAL_ERROR "the guard did not fail the entry '${name}', which ran no test:\n${output}")
    elseif(expected_result STREQUAL "passes" AND NOT result EQUAL 0)
        message(FATAL_ERROR "the entry '${name}' ran a test and failed:\n${output}")
    endif()
    message(STATUS "the entry '${name}' ${expected_result}, as it should")
endfunction()

run_entry(renamed_case fails)
run_entry(real_case passes)
