# The Debian package: cmake --build build --target deb writes build/package/vesk-reverb_<version>_<arch>.deb.
#
#   /usr/lib/lv2/Vesk Reverb.lv2            the LV2 bundle
#   /usr/lib/vst3/Vesk Reverb.vst3          the VST3 bundle
#   /usr/bin/vesk-reverb, /usr/bin/vesk-render, and their manual pages in /usr/share/man/man1
#   /usr/share/applications, /usr/share/icons/hicolor/<size>/apps   the Standalone's menu entry
#   /usr/share/doc/vesk-reverb              changelog.gz, copyright and the third-party notices
#
# Dependencies on linked libraries are read from the binaries by dpkg-shlibdeps (dpkg-dev), which
# CPack runs; the libraries the framework loads at run time are named below. The package is
# native (its version has no Debian revision), and lintian finds nothing in it, at any level
# (tests/hosts/support/DebPackage.sh).

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

# Debian's tools (scripts/setup.sh installs them); elsewhere the build goes on without a package.
find_program(VESK_DPKG_PARSECHANGELOG dpkg-parsechangelog)
find_program(VESK_HELP2MAN help2man)
find_program(VESK_GZIP gzip)

if(NOT VESK_DPKG_PARSECHANGELOG OR NOT VESK_HELP2MAN OR NOT VESK_GZIP)
    message(STATUS "No Debian package target: it needs dpkg-parsechangelog (dpkg-dev), help2man and gzip")
    return()
endif()

set(VESK_PACKAGE_NAME vesk-reverb)
set(VESK_ARTEFACTS "${CMAKE_BINARY_DIR}/VeskReverb_artefacts/$<CONFIG>")
set(VESK_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(VESK_PACKAGE_BUILD_DIR "${CMAKE_BINARY_DIR}/packaging")

# The changelog's newest entry is the version being built: a new version needs its entry first.
execute_process(
    COMMAND "${VESK_DPKG_PARSECHANGELOG}" -l "${VESK_PACKAGING_DIR}/changelog" -SVersion
    OUTPUT_VARIABLE VESK_CHANGELOG_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND "${VESK_DPKG_PARSECHANGELOG}" -l "${VESK_PACKAGING_DIR}/changelog" -STimestamp
    OUTPUT_VARIABLE VESK_CHANGELOG_TIMESTAMP OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VESK_PACKAGING_DIR}/changelog")

if(NOT VESK_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's newest entry is for ${VESK_CHANGELOG_VERSION}, the project is "
                        "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at its top")
endif()

# Documents compressed as Debian's tools compress them (gzip -9n: no name, no time stamp), and
# the manual pages made by help2man from each program's --help and --version, with the sections
# those do not give from packaging/man/<program>.h2m. The pages are made from the binaries being
# packaged, so they say what these binaries say; the date is the changelog's, so the same sources
# make the same pages.
add_custom_command(
    OUTPUT "${VESK_PACKAGE_BUILD_DIR}/changelog.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${VESK_PACKAGING_DIR}/changelog" "${VESK_PACKAGE_BUILD_DIR}/changelog"
    COMMAND "${VESK_GZIP}" -9nf "${VESK_PACKAGE_BUILD_DIR}/changelog"
    DEPENDS "${VESK_PACKAGING_DIR}/changelog"
    COMMENT "Compressing the Debian changelog"
    VERBATIM)

# help2man runs the program through a shell: the Standalone, whose file name has a space, is
# reached through a link named as it is installed. Like every program the build runs, it gets a
# home folder inside the build tree.
set(VESK_MAN_PAGES "")
foreach(program IN ITEMS vesk-reverb vesk-render)
    if(program STREQUAL "vesk-reverb")
        set(binary_target VeskReverb_Standalone)
    else()
        set(binary_target vesk-render)
    endif()

    set(link "${VESK_PACKAGE_BUILD_DIR}/bin/${program}")
    set(page "${VESK_PACKAGE_BUILD_DIR}/man/${program}.1")
    add_custom_command(
        OUTPUT "${page}.gz"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${VESK_PACKAGE_BUILD_DIR}/bin" "${VESK_PACKAGE_BUILD_DIR}/man"
        COMMAND "${CMAKE_COMMAND}" -E create_symlink "$<TARGET_FILE:${binary_target}>" "${link}"
        COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${VESK_CHANGELOG_TIMESTAMP}" "HOME=${VESK_PACKAGE_BUILD_DIR}"
                "${VESK_HELP2MAN}" --no-info --section 1 --include "${VESK_PACKAGING_DIR}/man/${program}.h2m"
                --output "${page}" "${link}"
        COMMAND "${VESK_GZIP}" -9nf "${page}"
        DEPENDS ${binary_target} "${VESK_PACKAGING_DIR}/man/${program}.h2m"
        COMMENT "Making the manual page ${program}(1) from its --help"
        VERBATIM)
    list(APPEND VESK_MAN_PAGES "${page}.gz")
endforeach()

# Made with every ordinary build, so that the package test finds them; the checking builds, which
# package nothing, leave them to the deb target.
if(VESK_SANITIZERS)
    set(VESK_DOCUMENTS_IN_ALL "")
else()
    set(VESK_DOCUMENTS_IN_ALL ALL)
endif()

add_custom_target(vesk_package_documents ${VESK_DOCUMENTS_IN_ALL}
    DEPENDS "${VESK_PACKAGE_BUILD_DIR}/changelog.gz" ${VESK_MAN_PAGES})

install(DIRECTORY "${VESK_ARTEFACTS}/LV2/Vesk Reverb.lv2" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${VESK_ARTEFACTS}/VST3/Vesk Reverb.vst3" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS)
install(PROGRAMS "$<TARGET_FILE:VeskReverb_Standalone>" DESTINATION bin RENAME vesk-reverb)
install(TARGETS vesk-render RUNTIME DESTINATION bin)
install(FILES ${VESK_MAN_PAGES} DESTINATION share/man/man1)
install(FILES packaging/vesk-reverb.desktop DESTINATION share/applications)

# The maker's mark at the usual icon sizes, drawn by vesk-art (tools/art/README.md).
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    install(FILES packaging/icons/vesk-reverb-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vesk-reverb.png)
endforeach()

install(FILES packaging/copyright resources/THIRD-PARTY-NOTICES.txt "${VESK_PACKAGE_BUILD_DIR}/changelog.gz"
        DESTINATION share/doc/${VESK_PACKAGE_NAME})

# A stripping install (CPACK_STRIP_FILES below) strips only what install(TARGETS) puts in place.
# Every binary is stripped here alike (about a sixth smaller), and loses the compiler's notes as
# Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        file(GLOB_RECURSE modules \"\${root}/lib/*.so\")
        file(GLOB programs \"\${root}/bin/*\")
        foreach(binary IN LISTS modules programs)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                                    \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

# Plug-in modules are loaded, not run: readable, not executable, as Debian installs libraries.
install(CODE "
    file(GLOB_RECURSE modules \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/*.so\")
    file(CHMOD \${modules} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")

# Linked as Debian links its packages: relocations read-only and resolved at load time.
foreach(target IN ITEMS VeskReverb_Standalone VeskReverb_LV2 VeskReverb_VST3 vesk-render)
    target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VESK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Quillory")
set(CPACK_PACKAGE_CONTACT "Quillory <support@quillory.audio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo reverb plug-in (LV2, VST3) and standalone application")
# Lines of at most 80 columns, as the extended description is shown on a terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Vesk Reverb is a stereo reverb with a pre-delay, high-cut and low-cut tail"
    "filters, a pitch warble, slow stereo-width modulation and four modes: Ghost,"
    "Phantom, Reverse and Freeze."
    ""
    "This package holds the LV2 and VST3 plug-ins for audio hosts, the standalone"
    "application vesk-reverb (ALSA or JACK) and vesk-render, which runs audio"
    "files through the same processor from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillory.audio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The framework opens the X libraries itself at run time, so dpkg-shlibdeps cannot see them.
# Without libX11 no window opens at all (vesk-reverb says so and stops; a host gets no editor),
# and vesk-reverb has nothing to show but its window: a dependency. Without the others every
# window still opens, with less: MIT-SHM drawing (libXext), custom cursors (libXcursor), the
# layout of several screens (libXinerama, libXrandr) and holding off the screen saver (libXss).
# libjack is opened only when JACK is used.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libxext6, libxcursor1, libxinerama1, libxrandr2, libxss1, libjack-jackd2-0 | libjack0")
# vesk-render --plot draws with sox.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sox")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Builds what the package holds, then the package; CPack installs from the build tree.
add_custom_target(deb
    COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Building the Debian package in ${CMAKE_BINARY_DIR}/package"
    VERBATIM)
add_dependencies(deb VeskReverb_LV2 VeskReverb_VST3 VeskReverb_Standalone vesk-render vesk_package_documents)
