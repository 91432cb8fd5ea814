# The LV2 bundle's description files are written by the framework's helper right after the
# plug-in links (a POST_BUILD step of VeskReverb_LV2 that juce_add_plugin adds). The framework's
# files do not pass lv2_validate and file the plug-in as a plain lv2:Plugin, so a second step,
# added here and so run after the framework's, mends them statement by statement
# (tools/lv2-metadata/MetadataRepair.h). It reads what the files say rather than how a given
# framework version words them, and the LV2 host tests check the result with lv2_validate.

if(NOT TARGET VeskReverb_LV2)
    return()
endif()

set(VESK_LV2_PLUGIN_CLASS "http://lv2plug.in/ns/lv2core#ReverbPlugin")

add_dependencies(VeskReverb_LV2 vesk-lv2-metadata)
add_custom_command(TARGET VeskReverb_LV2 POST_BUILD
    COMMAND vesk-lv2-metadata "$<TARGET_FILE_DIR:VeskReverb_LV2>" "${VESK_LV2_PLUGIN_CLASS}"
    VERBATIM)
