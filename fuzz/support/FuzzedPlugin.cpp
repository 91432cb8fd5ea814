/*
 * Builds the one shared plug-in on first use and runs a fixed block of noise through it. Members
 * start in declaration order, so the framework and the scratch presets file exist before the
 * processor and outlive it.
 */
#include "FuzzedPlugin.h"

#include <cmath>

namespace fuzzing
{
    FuzzedPlugin& FuzzedPlugin::get()
    {
        static FuzzedPlugin plugin;
        return plugin;
    }

    FuzzedPlugin::FuzzedPlugin()
    {
        processor.prepareToPlay (sampleRate, blockSize);

        // A fixed seed gives the same noise, between -0.5 and 0.5, on every run.
        juce::Random random (1);

        for (int ch = 0; ch < noise.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                noise.setSample (ch, i, random.nextFloat() - 0.5f);
    }

    bool FuzzedPlugin::processesFiniteAudio()
    {
        // Every input starts from silence, so a run does not depend on the inputs before it.
        processor.reset();
        buffer.makeCopyOf (noise, true);
        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;

        return true;
    }
}
