# The files compiled into the plug-in.
#
# BinaryData holds exactly the five resources that the editor, its look-and-feel and the about
# panel use, in this order (the order of its name tables). The pictures are made by the
# vesk-art tool (tools/art); the notices text is written by hand.
#
# The fallback typeface for captions and titles (Gelasio, used where Georgia is missing) has a
# target of its own, so that it never shows up among those five.

set(VESK_RESOURCES_DIR "${PROJECT_SOURCE_DIR}/resources")

juce_add_binary_data(VeskBinaryData
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        "${VESK_RESOURCES_DIR}/background.png"
        "${VESK_RESOURCES_DIR}/knob_strip.png"
        "${VESK_RESOURCES_DIR}/QuilloryAudio_icon_small_64.png"
        "${VESK_RESOURCES_DIR}/QuilloryAudio_icon_small_bw_64.png"
        "${VESK_RESOURCES_DIR}/THIRD-PARTY-NOTICES.txt")

juce_add_binary_data(VeskFonts
    HEADER_NAME VeskFontData.h
    NAMESPACE VeskFontData
    SOURCES
        "${VESK_RESOURCES_DIR}/fonts/gelasio-latin-400-normal.woff"
        "${VESK_RESOURCES_DIR}/fonts/gelasio-latin-700-normal.woff")

# Both end up inside the VST3 and LV2 shared objects, which export none of their names.
set_target_properties(VeskBinaryData VeskFonts PROPERTIES POSITION_INDEPENDENT_CODE ON)
vesk_hide_symbols(VeskBinaryData VeskFonts)

target_link_libraries(VeskReverb PRIVATE VeskBinaryData VeskFonts)
