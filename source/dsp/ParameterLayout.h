#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ParameterTable.h"

/** Builds the plug-in's parameter set from the parameter table. */
class ParameterLayout
{
public:
    static juce::AudioProcessorValueTreeState::ParameterLayout create();

    /** True for the four on/off switches. */
    static bool isSwitch (const juce::String& paramID);

    /** A switch counts as on above one half. */
    static bool isOn (float value) noexcept { return value > 0.5f; }
};
