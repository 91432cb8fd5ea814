# Checking builds: -DVESK_SANITIZERS=address,undefined (or thread) instruments everything the
# project compiles, the framework's modules included, since those are compiled into our own
# targets. Meant for clang in a build folder of its own; scripts/run-sanitizers makes and runs
# build-sanitize (address,undefined) and build-tsan (thread).

set(VESK_SANITIZERS "" CACHE STRING "Sanitizers for a checking build, as for -fsanitize=")

# The options every test of a checking build runs with (a list of NAME=VALUE for CTest's
# ENVIRONMENT property); empty in an ordinary build.
set(VESK_SANITIZER_ENVIRONMENT "")

if(VESK_SANITIZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VESK_SANITIZERS needs clang (CC=clang CXX=clang++)")
    endif()

    # -O1 with line tables only: quick to compile, quick enough to run, and every report still
    # names file and line. UndefinedBehaviorSanitizer stays recoverable, because a check built
    # unrecoverable ends the program even when its report is suppressed; halt_on_error=1 below
    # makes every report that is not suppressed fatal.
    add_compile_options(-fsanitize=${VESK_SANITIZERS} -fno-omit-frame-pointer -O1 -gline-tables-only)
    add_link_options(-fsanitize=${VESK_SANITIZERS})

    set(suppressions "${PROJECT_SOURCE_DIR}/tests/sanitizers")

    # Reports name functions and lines only with LLVM's symbolizer (Debian package llvm-14).
    find_program(VESK_LLVM_SYMBOLIZER NAMES llvm-symbolizer-14 llvm-symbolizer
                 PATHS /usr/lib/llvm-14/bin)
    set(symbolizer "")
    if(VESK_LLVM_SYMBOLIZER)
        set(symbolizer ":external_symbolizer_path=${VESK_LLVM_SYMBOLIZER}")
    else()
        message(WARNING "llvm-symbolizer not found: sanitizer reports will show bare addresses")
    endif()

    set(VESK_SANITIZER_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${symbolizer}"
        "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=suppressions=${suppressions}/ubsan.supp:halt_on_error=1:print_stacktrace=1${symbolizer}"
        "TSAN_OPTIONS=suppressions=${suppressions}/tsan.supp:halt_on_error=1:second_deadlock_stack=1${symbolizer}")

    # The same options for programs started by hand or by scripts (fuzzers, say):
    #   . build-sanitize/sanitizer-environment.sh
    set(script "# Written by CMake from cmake/VeskSanitizers.cmake: the options the tests run with.\n")
    foreach(assignment IN LISTS VESK_SANITIZER_ENVIRONMENT)
        string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "export \\1='\\2'\n" line "${assignment}")
        string(APPEND script "${line}")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/sanitizer-environment.sh" "${script}")
endif()

# The plug-in's VST3 and LV2 modules take the sanitizer runtime from the program that loads them
# (the host tests and the framework's LV2 helper, all built with the same sanitizers), so their
# references to it stay open at link time, which the framework's --no-undefined forbids.
function(vesk_sanitize_plugin_modules shared_code_target)
    if(NOT VESK_SANITIZERS)
        return()
    endif()

    foreach(format VST3 LV2)
        if(TARGET ${shared_code_target}_${format})
            target_link_options(${shared_code_target}_${format} PRIVATE "-Wl,-z,undefs")
        endif()
    endforeach()
endfunction()
