/*
 * Registers itself on the given tree for the "roomSize" parameter when built, and ignores every
 * change.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct ListensOnTheTree : juce::AudioProcessorValueTreeState::Listener
{
    explicit ListensOnTheTree (juce::AudioProcessorValueTreeState& state) { state.addParameterListener ("roomSize", this); }

    void parameterChanged (const juce::String&, float) override {}
};
