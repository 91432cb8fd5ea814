// The plug-in's LV2 library as another build of the same sources makes it: the framework's LV2
// client compiled with another version number and linked with the same code, as an older release
// of the plug-in is. The life-cycle tests put it beside this build's library.

#undef JucePlugin_VersionString
#define JucePlugin_VersionString "1.0.5"

#include <juce_audio_plugin_client/juce_audio_plugin_client_LV2.cpp>
