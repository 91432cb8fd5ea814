#pragma once

// The framework's own plug-in hosting with the built VST3 bundle scanned, as a JUCE-based host
// loads it.

#include "HostTestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hosttest
{
    /** The bundle folder holding the built module (<bundle>/Contents/<arch>-linux/<name>.so). */
    juce::File vst3BundleFolder();

    /** The state a hosted instance takes for these settings: the host's wrapping of the plug-in's
        own blob (its component state in base 64 under <IComponent>). Handing it the plug-in's blob
        unwrapped would be silently ignored. */
    juce::MemoryBlock hostStateFor (const std::vector<ParameterSetting>& settings);

    class Vst3Host
    {
    public:
        Vst3Host();

        /** What scanning the bundle found: exactly one type when all is well. */
        const juce::OwnedArray<juce::PluginDescription>& types() const noexcept { return found; }

        /** An instance of the first type found, or null with the test failed. */
        std::unique_ptr<juce::AudioPluginInstance> createInstance (int blockSize);

    private:
        juce::AudioPluginFormatManager formats;
        juce::OwnedArray<juce::PluginDescription> found;
    };
}
