# Fails when code of the plug-in or of the tools listens on the parameter lists of an
# AudioProcessorValueTreeState (addParameterListener). From JUCE 7.0.10 on, the first call on
# each of those lists grows a vector, on whatever thread moved the parameter: a host's first
# automation of each parameter would reach the allocator from the audio thread. Listen on the
# parameter objects instead (ParameterChangeWatch, ControlAttachment).
#
# The framework's own lists are private and JUCE 7.0.5 calls them without allocating, so nothing
# at run time shows such a listener on 7.0.5; the allocation-counting host tests show it on the
# later versions only. This check reads the sources, on every version.
#
#   cmake "-DSCAN_DIRS=<repo>/source;<repo>/tools" -P TreeListenersTest.cmake

cmake_minimum_required(VERSION 3.22)

set(failures 0)

foreach(dir IN LISTS SCAN_DIRS)
    file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")

    foreach(file IN LISTS files)
        file(STRINGS "${file}" calls REGEX "addParameterListener[ \t]*\\(")

        if(calls)
            file(RELATIVE_PATH shown "${dir}/.." "${file}")
            message(SEND_ERROR "${shown} calls addParameterListener: the value tree's parameter lists allocate on the audio thread from JUCE 7.0.10 on")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} file(s) listen on the value tree's parameter lists")
endif()

message(STATUS "no file listens on the value tree's parameter lists")
