#pragma once

#include "plugin/CorvaneAudioProcessor.h"
#include "TemporaryPresetsFile.h"

#include <juce_events/juce_events.h>

namespace fuzzing
{
    /** One plug-in instance for the whole run, as a host would hold it, with the framework
        started and presets.xml pointed at a scratch file (made and removed with it). */
    struct FuzzedPlugin
    {
        static constexpr double sampleRate = 44100.0;
        static constexpr int blockSize = 32;

        static FuzzedPlugin& get();

        /** Runs one block of noise from a cleared audio state; false if any output is not finite. */
        bool processesFiniteAudio();

        juce::ScopedJuceInitialiser_GUI framework;
        testing_support::TemporaryPresetsFile presetsFile;
        CorvaneAudioProcessor processor;

    private:
        FuzzedPlugin();

        juce::AudioBuffer<float> noise { 2, blockSize }, buffer { 2, blockSize };
        juce::MidiBuffer midi;
    };
}
