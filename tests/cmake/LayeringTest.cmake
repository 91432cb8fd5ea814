# Checks that the subsystems of source/ include one another in one direction only (the order
# drawn in source/CMakeLists.txt). The one circle allowed is the framework's processor and
# editor pair: the processor's source creates the editor, the editor's files hold the processor.
#
#   cmake -DSOURCE_DIR=<repo>/source -P LayeringTest.cmake

cmake_minimum_required(VERSION 3.22)

set(allowed_dsp "")
set(allowed_xml "")
set(allowed_presets dsp xml)
set(allowed_editor presets dsp xml)
set(allowed_plugin editor presets dsp xml)
set(allowed_standalone plugin editor presets dsp xml)

# The pair: file name pattern -> the subsystem it may reach upwards.
set(pair_editor_file "^CorvaneAudioProcessorEditor\\.(h|cpp)$")
set(pair_editor_reaches plugin)
set(pair_plugin_file "^CorvaneAudioProcessor\\.cpp$")
set(pair_plugin_reaches editor)

set(subsystems dsp xml presets editor plugin standalone)
set(failures 0)

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${SOURCE_DIR}/${folder}" AND NOT folder IN_LIST subsystems)
        message(SEND_ERROR "source/${folder} is not a known subsystem: add it to the layering")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

foreach(subsystem IN LISTS subsystems)
    file(GLOB files RELATIVE "${SOURCE_DIR}/${subsystem}" "${SOURCE_DIR}/${subsystem}/*.h" "${SOURCE_DIR}/${subsystem}/*.cpp")

    foreach(file IN LISTS files)
        file(STRINGS "${SOURCE_DIR}/${subsystem}/${file}" includes REGEX "^#include \"[a-z]+/")

        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")

            if(NOT target IN_LIST subsystems OR target STREQUAL subsystem OR target IN_LIST allowed_${subsystem})
                continue()
            endif()

            if(DEFINED pair_${subsystem}_file AND file MATCHES "${pair_${subsystem}_file}"
               AND target STREQUAL pair_${subsystem}_reaches)
                continue()
            endif()

            message(SEND_ERROR "source/${subsystem}/${file} includes ${target}/, which ${subsystem} must not use")
            math(EXPR failures "${failures} + 1")
        endforeach()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) against the layering")
endif()

message(STATUS "every include follows the layering")
