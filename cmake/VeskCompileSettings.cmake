# Compile settings shared by the plug-in's code library and everything that links it.

add_library(vesk_juce_settings INTERFACE)
add_library(vesk::juce_settings ALIAS vesk_juce_settings)

# Debian's JUCE uses the system codecs but leaves linking them to the project; JUCE as
# shipped for macOS compiles its own copies.
#
# The image codecs and zlib come from the system too. Debian's JUCE forces that in its headers
# (and links libpng and libjpeg itself); JUCE as shipped (8.0.12, for one) compiles its own
# copies unless told not to, and a Debian package must not carry copies of system libraries.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VESK_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)
    target_link_libraries(vesk_juce_settings INTERFACE PkgConfig::VESK_CODECS)
    target_compile_definitions(vesk_juce_settings INTERFACE
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0)
endif()

target_compile_definitions(vesk_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_link_libraries(vesk_juce_settings INTERFACE
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)

# GCC 12 takes JUCE 7's ListenerList for a dangling pointer: while it calls its listeners, the
# list keeps the address of its iterator (a local of the call) in a member, and takes it out again
# before the call returns, which is sound. The framework's own sources, compiled inside our
# targets, give about 70 such warnings; the project's files were not seen to give any (the editor
# and the presets manager checked without the option), but any file of ours that instantiates
# ListenerList::call would, so the option stays on for everything.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vesk_juce_settings INTERFACE -Wno-dangling-pointer)
endif()

# The project's own warnings, for its own files: the framework's recommended set, and
# -Wfloat-equal, which that set has only from JUCE 7.0.6 on (named here so that 7.0.5 refuses
# == and != on floating-point values too; sameNumber says where an exact comparison is meant).
# The project's files include the framework's headers as system headers: a warning inside them is
# the framework's business (JUCE 7.0.5's inline code compares floats with ==, which would be
# reported against every file of ours that uses it). The framework's own sources keep the
# framework's set and its include paths.
add_library(vesk_warnings INTERFACE)
add_library(vesk::warnings ALIAS vesk_warnings)
target_link_libraries(vesk_warnings INTERFACE juce::juce_recommended_warning_flags)
target_include_directories(vesk_warnings SYSTEM INTERFACE "${JUCE_MODULES_DIR}")

set(VESK_OWN_WARNING_OPTIONS)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(VESK_OWN_WARNING_OPTIONS -Wfloat-equal)
endif()
target_compile_options(vesk_warnings INTERFACE ${VESK_OWN_WARNING_OPTIONS})

# For a target that compiles the framework's sources itself (the VST3 host test, with hosting
# switched on; the Standalone; the framework's LV2 helper): the files of ours named here take the
# project's warnings, and the framework's sources compiled beside them keep the framework's (GCC
# and Clang only).
function(vesk_sources_take_project_warnings target)
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target}
                 APPEND PROPERTY COMPILE_OPTIONS "-isystem${JUCE_MODULES_DIR}" ${VESK_OWN_WARNING_OPTIONS})
endfunction()

# The same for every source listed for the target (the framework adds its own sources to a
# target's module sources, not to this list).
function(vesk_own_sources_take_project_warnings target)
    get_target_property(sources ${target} SOURCES)
    vesk_sources_take_project_warnings(${target} ${sources})
endfunction()

# CI builds with warnings as errors (scripts/setup.sh passes the option on). The framework's own
# sources are compiled inside our targets; a warning in them is reported but fails nothing,
# since the framework is not ours to change (vesk_framework_warnings_not_errors below).
option(VESK_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" OFF)

if(VESK_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# What is built to be shipped is hardened as Debian hardens its own packages: the checked variants
# of the C library's string and memory functions where the compiler knows a buffer's size
# (_FORTIFY_SOURCE), a canary in every function that keeps an array, or a local whose address it
# takes, on its stack (the stack protector), no format string that is not a literal unless it has
# arguments, and relocations made read-only once resolved. The options are Debian's own, read from
# dpkg-buildflags, so a newer Debian's choice is taken as it comes; its optimisation, debugging and
# path options are left alone, since the project sets its own. They apply to the optimised
# configurations only: _FORTIFY_SOURCE does nothing without optimisation, and the C library's
# headers then warn about it, which -Werror makes fatal in a Debug build. The checking builds go
# without: the sanitizers' run-times watch memcpy, strcpy and the like, but not the C library's
# checked variants (__memcpy_chk, ...) a fortified call goes to, so they would miss what those
# calls do.
function(vesk_debian_hardening)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR VESK_SANITIZERS)
        return()
    endif()

    find_program(VESK_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT VESK_DPKG_BUILDFLAGS)
        message(STATUS "dpkg-buildflags not found (dpkg-dev): the binaries are built without Debian's hardening")
        return()
    endif()

    # Each variable's hardening options: any other option dpkg-buildflags gives is left out.
    set(wanted_CPPFLAGS "^-D_FORTIFY_SOURCE(=.*)?$")
    set(wanted_CXXFLAGS "^(-fstack-protector.*|-fstack-clash-protection|-fcf-protection.*|-Wformat.*|-Werror=format.*)$")
    set(wanted_LDFLAGS "^-Wl(,-z,(relro|now))+$")

    foreach(variable IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND "${VESK_DPKG_BUILDFLAGS}" --get ${variable}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags INCLUDE REGEX "${wanted_${variable}}")
        set(hardening_${variable} ${flags})
    endforeach()

    # A compiler may define _FORTIFY_SOURCE itself (some do, at a level of their own): Debian's
    # level replaces it rather than clashing with it.
    if(hardening_CPPFLAGS)
        list(PREPEND hardening_CPPFLAGS -U_FORTIFY_SOURCE)
    endif()

    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    foreach(option IN LISTS hardening_CPPFLAGS hardening_CXXFLAGS)
        add_compile_options("$<${optimised}:${option}>")
    endforeach()
    foreach(option IN LISTS hardening_LDFLAGS)
        add_link_options("$<${optimised}:${option}>")
    endforeach()

    list(JOIN hardening_CPPFLAGS " " cppflags)
    list(JOIN hardening_CXXFLAGS " " cxxflags)
    list(JOIN hardening_LDFLAGS " " ldflags)
    message(STATUS "Debian's hardening, for the optimised configurations: ${cppflags} ${cxxflags} ${ldflags}")
endfunction()

vesk_debian_hardening()

# Marks the framework's source files (each module's own .cpp files and the plug-in client's
# helper programs) -Wno-error for the targets of the calling folder.
function(vesk_framework_warnings_not_errors)
    if(NOT VESK_WARNINGS_AS_ERRORS)
        return()
    endif()

    file(GLOB framework_sources
        "${JUCE_MODULES_DIR}/*/*.cpp" "${JUCE_MODULES_DIR}/*/*.mm"
        "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*/*.cpp" "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*/*.mm")
    set_property(SOURCE ${framework_sources} APPEND PROPERTY COMPILE_OPTIONS -Wno-error)
endfunction()

# The reverb core gives bit for bit what the framework's reverb gives. A compiler allowed to
# fuse a multiply and an add into one rounding (the default on arm64, and on x86-64 wherever
# FMA is enabled) could fuse them in one and not the other, so nothing built here is fused.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vesk_juce_settings INTERFACE -ffp-contract=off)
endif()

# Tools, tests and benchmarks reuse the plug-in's compiled code library (which holds the JUCE
# modules) instead of compiling JUCE again.
function(vesk_link_plugin_code target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:VeskReverb,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:VeskReverb,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE VeskReverb vesk::juce_settings vesk::warnings)
endfunction()

# A host may load two copies of the plug-in's library (two bundles of it on its search path) and
# must be able to close each. GCC gives inline and template statics (the framework's shared
# resources, the project's inline tables) STB_GNU_UNIQUE binding: the dynamic loader then binds a
# later copy's objects to the first copy's, so the later copy runs with the first one's singletons,
# and it never unloads a library that defines such a symbol. The plug-in's code is compiled
# without them (clang never emits them), so each copy keeps its own objects and really unloads
# (tests/hosts/lifecycle checks both).
function(vesk_plugin_code_unloads)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()

    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            target_compile_options(${target} PRIVATE -fno-gnu-unique)
        endif()
    endforeach()
endfunction()

# The plug-in's modules export their formats' entry points and nothing else: a host, or another
# plug-in in the same process, that brings names of its own (the framework's, say) must not have
# them bound to ours, and the dynamic loader has fewer symbols to bind. The project's libraries
# are compiled with hidden visibility, as the framework's plug-in targets are, which also lets
# the compiler call their functions directly; a version script on each module makes its list
# exact, whatever a library linked into it marks visible. tests/hosts checks what every binary
# the build makes exports.
set(VESK_LV2_ENTRY_POINTS lv2_descriptor lv2ui_descriptor)
set(VESK_VST3_ENTRY_POINTS GetPluginFactory ModuleEntry ModuleExit)

function(vesk_hide_symbols)
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES
            C_VISIBILITY_PRESET hidden
            CXX_VISIBILITY_PRESET hidden
            VISIBILITY_INLINES_HIDDEN ON)
    endforeach()
endfunction()

# Module `target` exports only the symbols named after it (GNU linkers).
function(vesk_export_only target)
    if(APPLE OR WIN32)
        return()
    endif()

    list(JOIN ARGN ";\n        " symbols)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
    file(CONFIGURE OUTPUT "${script}" CONTENT "{\n    global:\n        ${symbols};\n    local:\n        *;\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
endfunction()
