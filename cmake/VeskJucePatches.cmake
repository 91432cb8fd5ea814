# The framework's modules, with the fixes kept in cmake/juce-patches/<JUCE version>/.
#
# Included right after find_package(JUCE). For the version a patch was written for, configure
# copies the installed modules (JUCE_MODULES_DIR, from the package find_package found) into the
# build folder, applies the patches there, and points every module target the package defined at
# the copy, so that the plug-in, its tools and the test hosts all compile one and the same
# patched framework. Nothing is downloaded, and the installed package is never touched.
#
# Another JUCE version is used as installed: its wrapper code may differ, so these patches are
# not its business. A patch that does not apply to the version it was written for stops the
# configure.
#
# Re-configuring copies only files whose time stamps changed (about a third of a second for an
# unchanged package) and rewrites a patched file only when its contents change, so an unchanged
# tree rebuilds nothing. The copy lives in the build folder, below CCACHE_BASEDIR, so ccache
# finds the same relative paths from any checkout.

set(VESK_JUCE_PATCHES_DIR "${CMAKE_CURRENT_LIST_DIR}/juce-patches/${JUCE_VERSION}")
set(VESK_JUCE_MODULES_COPY "${PROJECT_BINARY_DIR}/juce-modules")

file(GLOB VESK_JUCE_PATCHES CONFIGURE_DEPENDS "${VESK_JUCE_PATCHES_DIR}/*.patch")

if(NOT VESK_JUCE_PATCHES)
    message(STATUS "JUCE ${JUCE_VERSION}: no patches kept for this version; the installed modules are used as they are (${JUCE_MODULES_DIR})")
    file(REMOVE_RECURSE "${VESK_JUCE_MODULES_COPY}")
    return()
endif()

# The module files a patch changes, from its "+++ b/<path>" lines.
function(vesk_files_changed_by patch_file out_var)
    file(STRINGS "${patch_file}" targets REGEX "^\\+\\+\\+ ")
    set(files)

    foreach(line IN LISTS targets)
        string(REGEX REPLACE "^\\+\\+\\+ [^/]*/([^\t]*).*$" "\\1" file "${line}")
        list(APPEND files "${file}")
    endforeach()

    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# Brings the copy up to date with the installed modules, leaving the patched files to the caller.
function(vesk_sync_module_copy source destination patched_files)
    set(exclusions)

    foreach(file IN LISTS patched_files)
        string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${file}")
        list(APPEND exclusions REGEX "/${pattern}$" EXCLUDE)
    endforeach()

    file(COPY "${source}/" DESTINATION "${destination}" ${exclusions})

    # Files the installed package no longer has go from the copy too.
    file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
    file(GLOB_RECURSE copied LIST_DIRECTORIES false RELATIVE "${destination}" "${destination}/*")
    list(REMOVE_ITEM copied ${installed})

    foreach(file IN LISTS copied)
        file(REMOVE "${destination}/${file}")
    endforeach()
endfunction()

# Applies the patches to fresh copies of the installed files, then puts each result into the copy
# only where it differs from what is there.
function(vesk_apply_patches source destination patches patched_files)
    find_program(VESK_PATCH_PROGRAM patch)

    if(NOT VESK_PATCH_PROGRAM)
        message(FATAL_ERROR "JUCE ${JUCE_VERSION} is patched at configure time and needs the 'patch' program (scripts/setup.sh installs it)")
    endif()

    set(staging "${PROJECT_BINARY_DIR}/CMakeFiles/juce-patching")
    file(REMOVE_RECURSE "${staging}")

    foreach(file IN LISTS patched_files)
        get_filename_component(folder "${staging}/${file}" DIRECTORY)
        file(COPY "${source}/${file}" DESTINATION "${folder}")
    endforeach()

    foreach(patch IN LISTS patches)
        # No fuzz, and a patch found already applied counts as not applying.
        execute_process(
            COMMAND "${VESK_PATCH_PROGRAM}" -p1 -N -t -F0 -s -d "${staging}" -i "${patch}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)

        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${patch} does not apply to JUCE ${JUCE_VERSION} in ${source}:\n${output}")
        endif()
    endforeach()

    foreach(file IN LISTS patched_files)
        file(COPY_FILE "${staging}/${file}" "${destination}/${file}" ONLY_IF_DIFFERENT)
    endforeach()
endfunction()

# Every module target the package defined (sources, include folders, the module paths that the
# framework's CMake functions read back) is made to point at the copy instead.
function(vesk_point_module_targets_at source destination)
    get_property(targets DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
    set(repointed FALSE)

    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)

        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()

        foreach(property IN ITEMS INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES
                                  INTERFACE_JUCE_MODULE_PATH INTERFACE_JUCE_MODULE_SOURCES INTERFACE_JUCE_MODULE_HEADERS)
            get_target_property(value ${target} ${property})
            string(FIND "${value}" "${source}" found)

            if(value AND found GREATER_EQUAL 0)
                string(REPLACE "${source}" "${destination}" value "${value}")
                set_property(TARGET ${target} PROPERTY ${property} "${value}")
                set(repointed TRUE)
            endif()
        endforeach()
    endforeach()

    if(NOT repointed)
        message(FATAL_ERROR "No JUCE module target refers to ${source}; the patched copy would go unused")
    endif()
endfunction()

set(VESK_JUCE_PATCHED_FILES)

foreach(patch IN LISTS VESK_JUCE_PATCHES)
    vesk_files_changed_by("${patch}" files)
    list(APPEND VESK_JUCE_PATCHED_FILES ${files})
endforeach()

list(REMOVE_DUPLICATES VESK_JUCE_PATCHED_FILES)
list(TRANSFORM VESK_JUCE_PATCHED_FILES PREPEND "${JUCE_MODULES_DIR}/" OUTPUT_VARIABLE VESK_JUCE_PATCHED_ORIGINALS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VESK_JUCE_PATCHES} ${VESK_JUCE_PATCHED_ORIGINALS})

vesk_sync_module_copy("${JUCE_MODULES_DIR}" "${VESK_JUCE_MODULES_COPY}" "${VESK_JUCE_PATCHED_FILES}")
vesk_apply_patches("${JUCE_MODULES_DIR}" "${VESK_JUCE_MODULES_COPY}" "${VESK_JUCE_PATCHES}" "${VESK_JUCE_PATCHED_FILES}")
vesk_point_module_targets_at("${JUCE_MODULES_DIR}" "${VESK_JUCE_MODULES_COPY}")

list(TRANSFORM VESK_JUCE_PATCHES REPLACE "^.*/" "" OUTPUT_VARIABLE VESK_JUCE_PATCH_NAMES)
list(JOIN VESK_JUCE_PATCH_NAMES ", " VESK_JUCE_PATCH_NAMES)
message(STATUS "JUCE ${JUCE_VERSION}: building from a copy of ${JUCE_MODULES_DIR} with ${VESK_JUCE_PATCH_NAMES} applied")

set(JUCE_MODULES_DIR "${VESK_JUCE_MODULES_COPY}")
