# The Debian package: cmake --build build --target deb writes build/package/vesk-reverb_<version>_<arch>.deb.
#
#   /usr/lib/lv2/Vesk Reverb.lv2            the LV2 bundle
#   /usr/lib/vst3/Vesk Reverb.vst3          the VST3 bundle
#   /usr/bin/vesk-reverb, /usr/bin/vesk-render
#   /usr/share/applications, /usr/share/icons/hicolor/64x64/apps   the Standalone's menu entry
#   /usr/share/doc/vesk-reverb              the licence and the third-party notices
#
# Dependencies are read from the binaries by dpkg-shlibdeps (dpkg-dev), which CPack runs.

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

set(VESK_PACKAGE_NAME vesk-reverb)
set(VESK_ARTEFACTS "${CMAKE_BINARY_DIR}/VeskReverb_artefacts/$<CONFIG>")

install(DIRECTORY "${VESK_ARTEFACTS}/LV2/Vesk Reverb.lv2" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${VESK_ARTEFACTS}/VST3/Vesk Reverb.vst3" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS)
install(PROGRAMS "$<TARGET_FILE:VeskReverb_Standalone>" DESTINATION bin RENAME vesk-reverb)
install(TARGETS vesk-render RUNTIME DESTINATION bin)
install(FILES packaging/vesk-reverb.desktop DESTINATION share/applications)
install(FILES resources/QuilloryAudio_icon_small_64.png DESTINATION share/icons/hicolor/64x64/apps RENAME vesk-reverb.png)
install(FILES LICENSE resources/THIRD-PARTY-NOTICES.txt DESTINATION share/doc/${VESK_PACKAGE_NAME})

# A stripping install (CPACK_STRIP_FILES below) strips only what install(TARGETS) puts in place;
# the plug-in modules and the renamed Standalone are stripped here alike (about a sixth smaller).
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        file(GLOB_RECURSE modules \"\${root}/lib/*.so\")
        foreach(binary IN LISTS modules ITEMS \"\${root}/bin/vesk-reverb\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VESK_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Quillory")
set(CPACK_PACKAGE_CONTACT "Quillory <support@quillory.audio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo reverb plug-in (LV2, VST3) and standalone application")
set(CPACK_PACKAGE_DESCRIPTION "Vesk Reverb is a stereo reverb with a pre-delay, high-cut and low-cut tail filters, a pitch warble, slow stereo-width modulation and four modes: Ghost, Phantom, Reverse and Freeze. This package holds the LV2 and VST3 plug-ins, the standalone application (ALSA and JACK) and vesk-render, which runs audio files through the same processor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillory.audio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libjack is opened at run time only when JACK is chosen, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack0")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Builds what the package holds, then the package; CPack installs from the build tree.
add_custom_target(deb
    COMMAND "${CMAKE_CPACK_COMMAND}" --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Building the Debian package in ${CMAKE_BINARY_DIR}/package"
    VERBATIM)
add_dependencies(deb VeskReverb_LV2 VeskReverb_VST3 VeskReverb_Standalone vesk-render)
