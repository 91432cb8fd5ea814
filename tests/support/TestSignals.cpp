/*
 * Shared helpers for audio tests: parameter maps and ways to push them into a processor,
 * repeatable test signals, block-wise processing, and measurements that compare or summarise
 * buffers. A test typically prepares a processor with prepareStereo or prepareMono, applies
 * settings, runs a signal through processInBlocks, and checks the result with peak, rms,
 * identical, fingerprint or nonFiniteSamples. The switch helpers share one table, so bit positions
 * and names stay in step between switchSettings and switchNames.
 */
#include "TestSignals.h"

#include "OfflineRenderer.h"
#include "dsp/ParameterLayout.h"

#include <cmath>
#include <vector>

namespace testing_support
{
    std::map<juce::String, float> neutralSettings()
    {
        return { { ParamID::roomSize, 0.5f }, { ParamID::damping, 0.5f }, { ParamID::wetLevel, 0.0f }, { ParamID::width, 1.0f }, { ParamID::veltEffect, 0.0f }, { ParamID::veltSpeed, 2.5f }, { ParamID::ghostMode, 0.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 0.0f }, { ParamID::highCut, 20000.0f }, { ParamID::lowCut, 20.0f }, { ParamID::widthMod, 0.0f }, { ParamID::reverseReverb, 0.0f }, { ParamID::freeze, 0.0f } };
    }

    namespace
    {
        struct Switch
        {
            const char* id;
            const char* name;
        };
        // Position i in this table is bit i of a combination index; switchSettings and switchNames
        // both rely on this order.
        const Switch switches[] = { { ParamID::ghostMode, "Ghost" }, { ParamID::phantomMode, "Phantom" }, { ParamID::reverseReverb, "Reverse" }, { ParamID::freeze, "Freeze" } };
    }

    // For combination 9 (binary 1001), Ghost and Freeze get 1 and Phantom and Reverse get 0; all
    // four keys are always present, and bits above 3 are ignored.
    std::map<juce::String, float> switchSettings (int combination)
    {
        std::map<juce::String, float> values;

        for (int bit = 0; bit < 4; ++bit)
            values[switches[bit].id] = (combination >> bit) & 1 ? 1.0f : 0.0f;

        return values;
    }

    std::string switchNames (int combination)
    {
        std::string names;

        for (int bit = 0; bit < 4; ++bit)
            if ((combination >> bit) & 1)
                names += switches[bit].name;

        // switchNames (9) gives "GhostFreeze"; 0, or any value whose low four bits are all clear,
        // gives "Plain".
        return names.empty() ? "Plain" : names;
    }

    void applySettings (CorvaneAudioProcessor& processor, const std::map<juce::String, float>& values)
    {
        for (const auto& [id, value] : values)
        {
            auto* p = processor.apvts.getParameter (id);
            jassert (p != nullptr);
            // Values are given in each parameter's own units, and convertTo0to1 maps them to the
            // normalised range that setValueNotifyingHost takes; an id missing from the tree trips
            // the assertion.
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }
    }

    void moveRandomKnobs (CorvaneAudioProcessor& processor, juce::Random& random, int count)
    {
        // Built once per process from kPresetParamIDs with the switches left out; later calls
        // reuse the same list.
        static const auto knobs = [] {
            std::vector<const char*> ids;
            for (const auto* id : kPresetParamIDs)
                if (! ParameterLayout::isSwitch (id))
                    ids.push_back (id);
            return ids;
        }();

        // nextInt (size) picks an index in [0, size), and nextFloat already gives a normalised
        // value; the same knob can be picked more than once, and a count of 0 or less moves
        // nothing.
        for (int i = 0; i < count; ++i)
            processor.apvts.getParameter (knobs[(size_t) random.nextInt ((int) knobs.size())])->setValueNotifyingHost (random.nextFloat());
    }

    juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed, float level)
    {
        juce::AudioBuffer<float> b (numChannels, numSamples);
        // The seed fixes the sequence, so the same arguments always give the same noise; samples
        // are uniform in [-level, level).
        juce::Random random (seed);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * level);

        return b;
    }

    juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position)
    {
        juce::AudioBuffer<float> b (numChannels, numSamples);
        // A new AudioBuffer's contents are undefined, so the buffer is cleared before the single
        // 1.0 sample per channel is set at `position`.
        b.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            b.setSample (ch, position, 1.0f);

        return b;
    }

    juce::AudioBuffer<float> processInBlocks (CorvaneAudioProcessor& processor,
                                              const juce::AudioBuffer<float>& input, int blockSize)
    {
        // The copy is processed in place; the input is left untouched.
        juce::AudioBuffer<float> out (input);
        juce::MidiBuffer midi;

        // The last block takes whatever is left: with 1000 samples and blockSize 512 the blocks
        // are 512 and 488 samples long. blockSize must be positive for the loop to advance.
        for (int start = 0; start < out.getNumSamples(); start += blockSize)
        {
            const int n = juce::jmin (blockSize, out.getNumSamples() - start);
            // Each view points into out's own channel memory starting at `start`, so the processor
            // writes straight into the result and nothing needs to be copied back.
            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), start, n);
            processor.processBlock (view, midi);
        }

        return out;
    }

    float peak (const juce::AudioBuffer<float>& buffer, int start, int length)
    {
        // A negative length means "to the end", so peak (b, 100) covers sample 100 onwards.
        if (length < 0)
            length = buffer.getNumSamples() - start;

        float m = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            m = juce::jmax (m, buffer.getMagnitude (ch, start, length));

        return m;
    }

    float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
    {
        return buffer.getRMSLevel (channel, start, length);
    }

    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        // Buffers of different shape are never identical, even when their shared region matches.
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    std::uint64_t fingerprint (const juce::AudioBuffer<float>& buffer, std::uint64_t hash)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            // Hashes the bytes of each float in memory order, channel 0 first; passing an earlier
            // result as `hash` extends one fingerprint over several buffers.
            const auto* bytes = reinterpret_cast<const unsigned char*> (buffer.getReadPointer (ch));

            for (size_t i = 0; i < sizeof (float) * (size_t) buffer.getNumSamples(); ++i)
                hash = (hash ^ bytes[i]) * 1099511628211ull;
        }

        return hash;
    }

    int nonFiniteSamples (const juce::AudioBuffer<float>& buffer)
    {
        int count = 0;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                count += std::isfinite (buffer.getSample (ch, i)) ? 0 : 1;

        return count;
    }

    void prepareStereo (CorvaneAudioProcessor& processor, double sampleRate, int blockSize)
    {
        // The stereo and mono versions differ only in the channel count; OfflineRenderer does the
        // preparing.
        OfflineRenderer::prepare (processor, 2, sampleRate, blockSize);
    }

    void prepareMono (CorvaneAudioProcessor& processor, double sampleRate, int blockSize)
    {
        OfflineRenderer::prepare (processor, 1, sampleRate, blockSize);
    }
}
