#include "ParameterLayout.h"

#include "PreDelay.h"

namespace
{
    constexpr int versionHint = 0;

    juce::ParameterID idFor (const char* id)   { return { id, versionHint }; }

    // Built from minimum, maximum and default only, which gives the framework's 0.01 step.
    std::unique_ptr<juce::AudioParameterFloat> stepped (const char* id, const char* name,
                                                         float min, float max, float def)
    {
        return std::make_unique<juce::AudioParameterFloat> (idFor (id), name, min, max, def);
    }

    std::unique_ptr<juce::AudioParameterFloat> continuous (const char* id, const char* name,
                                                            float min, float max, float def)
    {
        return std::make_unique<juce::AudioParameterFloat> (idFor (id), name,
                                                             juce::NormalisableRange<float> (min, max), def);
    }

    std::unique_ptr<juce::AudioParameterBool> toggle (const char* id, const char* name)
    {
        return std::make_unique<juce::AudioParameterBool> (idFor (id), name, false);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout ParameterLayout::create()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (stepped    (ParamID::roomSize,      "Room Size",      0.0f, 1.0f, 0.5f),
                stepped    (ParamID::damping,       "Damping",        0.0f, 1.0f, 0.5f),
                stepped    (ParamID::wetLevel,      "Wet Level",      0.0f, 1.0f, 0.33f),
                stepped    (ParamID::width,         "Width",          0.0f, 1.0f, 1.0f),
                stepped    (ParamID::veltEffect,    "Velt Effect",    0.0f, 1.0f, 0.0f),
                continuous (ParamID::veltSpeed,     "Velt Speed",     0.5f, 8.0f, 2.5f),
                toggle     (ParamID::ghostMode,     "Ghost Mode"),
                toggle     (ParamID::phantomMode,   "Phantom Mode"),
                continuous (ParamID::preDelay,      "Pre Delay",      0.0f, PreDelay::maxMilliseconds, 0.0f),
                continuous (ParamID::highCut,       "High Cut",       1000.0f, 20000.0f, 20000.0f),
                continuous (ParamID::lowCut,        "Low Cut",        20.0f, 1000.0f, 20.0f),
                continuous (ParamID::widthMod,      "Width Mod",      0.0f, 1.0f, 0.0f),
                toggle     (ParamID::reverseReverb, "Reverse Reverb"),
                toggle     (ParamID::freeze,        "Freeze"));
    return layout;
}

bool ParameterLayout::isSwitch (const juce::String& paramID)
{
    return paramID == ParamID::ghostMode || paramID == ParamID::phantomMode
        || paramID == ParamID::reverseReverb || paramID == ParamID::freeze;
}
