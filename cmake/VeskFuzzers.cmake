# Fuzzing builds: -DVESK_BUILD_FUZZERS=ON compiles everything the project builds, the
# framework's modules included, with libFuzzer's coverage instrumentation and adds the
# harnesses in fuzz/, which link libFuzzer's own main. Clang only; meant to go with
# -DVESK_SANITIZERS=address,undefined in a build folder of its own (scripts/run-fuzz).

option(VESK_BUILD_FUZZERS "Build the libFuzzer harnesses in fuzz/ (needs clang)" OFF)

if(VESK_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VESK_BUILD_FUZZERS needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()

    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
