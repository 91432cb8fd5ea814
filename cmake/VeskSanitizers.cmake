# Checking builds: -DVESK_SANITIZERS=address,undefined (or thread) instruments everything the
# project compiles, the framework's modules included, since those are compiled into our own
# targets. Meant for clang in a build folder of its own.

set(VESK_SANITIZERS "" CACHE STRING "Sanitizers for a checking build, as for -fsanitize=")

if(VESK_SANITIZERS)
    add_compile_options(-fsanitize=${VESK_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VESK_SANITIZERS})
endif()
