#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The fourteen parameter IDs, in the host's index order (0 to 13). The factory presets
    list their values in this order and user presets are captured in it. */
namespace ParamID
{
    inline constexpr const char* roomSize      = "roomSize";
    inline constexpr const char* damping       = "damping";
    inline constexpr const char* wetLevel      = "wetLevel";
    inline constexpr const char* width         = "width";
    inline constexpr const char* veltEffect    = "veltEffect";
    inline constexpr const char* veltSpeed     = "veltSpeed";
    inline constexpr const char* ghostMode     = "ghostMode";
    inline constexpr const char* phantomMode   = "phantomMode";
    inline constexpr const char* preDelay      = "preDelay";
    inline constexpr const char* highCut       = "highCut";
    inline constexpr const char* lowCut        = "lowCut";
    inline constexpr const char* widthMod      = "widthMod";
    inline constexpr const char* reverseReverb = "reverseReverb";
    inline constexpr const char* freeze        = "freeze";
}

inline constexpr int kNumParameters = 14;

inline constexpr std::array<const char*, kNumParameters> kPresetParamIDs {
    ParamID::roomSize, ParamID::damping,   ParamID::wetLevel,    ParamID::width,
    ParamID::veltEffect, ParamID::veltSpeed, ParamID::ghostMode, ParamID::phantomMode,
    ParamID::preDelay, ParamID::highCut,   ParamID::lowCut,      ParamID::widthMod,
    ParamID::reverseReverb, ParamID::freeze
};

/** Builds the plug-in's parameter set. */
class ParameterLayout
{
public:
    static juce::AudioProcessorValueTreeState::ParameterLayout create();

    /** True for the four on/off switches. */
    static bool isSwitch (const juce::String& paramID);

    /** A switch counts as on above one half. */
    static bool isOn (float value) noexcept   { return value > 0.5f; }
};
