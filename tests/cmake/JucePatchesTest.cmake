# Checks the configure-time patching of the framework (cmake/VeskJucePatches.cmake) on a stand-in
# for an installed JUCE: the patches apply to the version they were written for, re-configuring
# changes nothing, the copy follows the installed files, a patch that does not apply stops the
# configure, and other versions are left as installed.
#
#   cmake -DVESK_SOURCE_DIR=<repo> -DWORK_DIR=<scratch folder> -P JucePatchesTest.cmake

set(patched_version 7.0.5)
file(GLOB patches "${VESK_SOURCE_DIR}/cmake/juce-patches/${patched_version}/*.patch")

if(NOT patches)
    message(FATAL_ERROR "no patches for JUCE ${patched_version} to check")
endif()

set(installed "${WORK_DIR}/installed")
set(build "${WORK_DIR}/build")
set(failures 0)

# expect(<what is checked> <condition as for if()>)
macro(expect what)
    if(NOT (${ARGN}))
        message(SEND_ERROR "FAILED: ${what}")
        math(EXPR failures "${failures} + 1")
    endif()
endmacro()

# What a patch says its files hold before (' ' and '-' lines) or after (' ' and '+' lines), with
# the line endings of the patched text (the framework's sources end their lines in CR LF).
function(text_of_patched_files patch kept_prefix out_prefix)
    file(STRINGS "${patch}" lines)
    file(READ "${patch}" bytes HEX)   # read as text, CR would be dropped
    string(FIND "${bytes}" "0d0a" crlf)
    set(eol "\n")

    if(crlf GREATER_EQUAL 0)
        set(eol "\r\n")
    endif()

    set(file "")

    foreach(line IN LISTS lines)
        if(line MATCHES "^\\+\\+\\+ [^/]*/(.*)$")
            set(file "${CMAKE_MATCH_1}")
            set(${out_prefix}_${file} "")
        elseif(file AND line MATCHES "^([ ${kept_prefix}])(.*)$")
            string(APPEND ${out_prefix}_${file} "${CMAKE_MATCH_2}${eol}")
        endif()

        if(file)
            list(APPEND files "${file}")
            set(${out_prefix}_${file} "${${out_prefix}_${file}}" PARENT_SCOPE)
        endif()
    endforeach()

    list(REMOVE_DUPLICATES files)
    set(${out_prefix}_files ${files} PARENT_SCOPE)
endfunction()

# A file that several patches change holds the text each was written for, one after the other,
# in the order the patches are applied.
function(make_installed_tree)
    file(REMOVE_RECURSE "${installed}")
    file(WRITE "${installed}/juce_core/juce_core.h" "// stands in for an untouched module\n")

    foreach(patch IN LISTS patches)
        text_of_patched_files("${patch}" "-" before)

        foreach(file IN LISTS before_files)
            if(NOT EXISTS "${installed}/${file}")
                file(WRITE "${installed}/${file}" "// a line before the patched text\n")
            endif()

            file(APPEND "${installed}/${file}" "${before_${file}}")
        endforeach()
    endforeach()
endfunction()

function(configure version out_result out_output)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/patches-fixture" -B "${build}"
                "-DVESK_SOURCE_DIR=${VESK_SOURCE_DIR}" "-DFIXTURE_JUCE_VERSION=${version}"
                "-DFIXTURE_MODULES_DIR=${installed}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    # CMake wraps an error's text to a width, so where a line breaks depends on the length of the
    # paths in it: the checks read the words with any run of spaces and line ends as one space.
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
    set(${out_result} "${result}" PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# The version the patches were written for: applied in a copy, targets pointed at it.
file(REMOVE_RECURSE "${WORK_DIR}")
make_installed_tree()
configure(${patched_version} result output)
expect("configure with JUCE ${patched_version} succeeds:\n${output}" result EQUAL 0)
expect("the module target includes the copy:\n${output}" output MATCHES "fixture include folders: ${build}/juce-modules")
expect("JUCE_MODULES_DIR names the copy" output MATCHES "fixture modules folder: ${build}/juce-modules")
expect("untouched modules are copied" EXISTS "${build}/juce-modules/juce_core/juce_core.h")

set(patched_files)

foreach(patch IN LISTS patches)
    text_of_patched_files("${patch}" "+" after)

    foreach(file IN LISTS after_files)
        if(NOT DEFINED expected_${file})
            set(expected_${file} "// a line before the patched text\n")
            list(APPEND patched_files "${file}")
        endif()

        string(APPEND expected_${file} "${after_${file}}")
    endforeach()
endforeach()

foreach(file IN LISTS patched_files)
    file(READ "${build}/juce-modules/${file}" copied HEX)
    file(WRITE "${WORK_DIR}/expected" "${expected_${file}}")
    file(READ "${WORK_DIR}/expected" expected HEX)
    expect("${file} holds the patched text" copied STREQUAL expected)
    file(READ "${installed}/${file}" original HEX)
    expect("the installed ${file} is left as it was" NOT original STREQUAL copied)
endforeach()

# Re-configuring rewrites nothing.
file(GLOB_RECURSE copied_files "${build}/juce-modules/*")
set(stamps)

foreach(file IN LISTS copied_files)
    file(TIMESTAMP "${file}" stamp "%s%f")
    list(APPEND stamps "${file}@${stamp}")
endforeach()

configure(${patched_version} result output)
set(stamps_again)

foreach(file IN LISTS copied_files)
    file(TIMESTAMP "${file}" stamp "%s%f")
    list(APPEND stamps_again "${file}@${stamp}")
endforeach()

expect("re-configuring succeeds" result EQUAL 0)
expect("re-configuring leaves every copied file as it was" stamps STREQUAL stamps_again)

# The copy follows the installed package: new files come, removed files go, changed files change.
file(WRITE "${installed}/juce_core/juce_added.h" "// new in the package\n")
file(REMOVE "${installed}/juce_core/juce_core.h")
configure(${patched_version} result output)
expect("a file new in the package reaches the copy" EXISTS "${build}/juce-modules/juce_core/juce_added.h")
expect("a file gone from the package leaves the copy" NOT EXISTS "${build}/juce-modules/juce_core/juce_core.h")

# A patch that does not apply to its own version stops the configure.
foreach(patch IN LISTS patches)
    text_of_patched_files("${patch}" "-" before)
    list(GET before_files 0 file)
    file(WRITE "${installed}/${file}" "// this is not the text the patch was written for\n")
endforeach()

configure(${patched_version} result output)
expect("configure fails when a patch does not apply" NOT result EQUAL 0)
expect("the failure names the patch and the version:\n${output}" output MATCHES "does not apply to JUCE ${patched_version}")

# Any other version: the installed modules as they are, and no copy.
make_installed_tree()
configure(8.0.11 result output)
expect("configure with another JUCE version succeeds:\n${output}" result EQUAL 0)
expect("configure says the modules are used as installed" output MATCHES "JUCE 8.0.11: no patches kept for this version")
expect("the module target keeps the installed folder" output MATCHES "fixture include folders: ${installed}")
expect("no copy is left behind" NOT EXISTS "${build}/juce-modules")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} checks failed")
endif()
