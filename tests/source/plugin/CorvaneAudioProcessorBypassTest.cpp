// The host's bypass: the plug-in has no bypass parameter, so VST3 and LV2 hosts bypass it
// through the framework, which calls processBlockBypassed instead of processBlock.

#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/BypassFade.h"
#include "dsp/ParameterLayout.h"
#include "dsp/SameNumber.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 256;
    // The fade length rounded to whole samples. For this many samples after each switch, the
    // output may still differ from its target.
    const int fadeSamples = (int) std::lround (rate * BypassFade::fadeSeconds);

    /** A reverb that sounds clearly unlike its input: a long, late, wide wet part. */
    const std::map<juce::String, float> busySettings { { ParamID::wetLevel, 0.5f }, { ParamID::roomSize, 0.8f }, { ParamID::preDelay, 30.0f }, { ParamID::veltEffect, 0.4f } };

    // The phase comes from the sample index in double, so the tone runs without a break for any
    // length, with both channels equal.
    juce::AudioBuffer<float> sustainedTone (int numSamples)
    {
        juce::AudioBuffer<float> tone (2, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto s = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * i / rate);
            tone.setSample (0, i, s);
            tone.setSample (1, i, s);
        }

        return tone;
    }

    enum class HostBypass
    {
        plugin,
        frameworkDefault
    };

    /** Runs `input` in blocks; the blocks for which `bypassed (block)` is true go through the
        bypass, either the plug-in's or the framework's default one (the input unchanged). */
    template <typename Bypassed>
    juce::AudioBuffer<float> processWithBypass (CorvaneAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                                Bypassed&& bypassed, HostBypass which = HostBypass::plugin)
    {
        // The input is copied and each view aliases the copy at the block's offset, so blocks are
        // processed in place. The last view is shorter when the length is not a multiple of
        // blockSize.
        juce::AudioBuffer<float> out (input);
        juce::MidiBuffer midi;

        for (int start = 0, block = 0; start < out.getNumSamples(); start += blockSize, ++block)
        {
            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), start,
                                           juce::jmin (blockSize, out.getNumSamples() - start));

            // The qualified call in the framework branch skips the processor's override and runs
            // the base class's default bypass.
            if (! bypassed (block))
                processor.processBlock (view, midi);
            else if (which == HostBypass::plugin)
                processor.processBlockBypassed (view, midi);
            else
                processor.AudioProcessor::processBlockBypassed (view, midi);
        }

        return out;
    }

    // The largest absolute change between neighbouring samples on any channel. start is raised to
    // at least 1 so that i − 1 stays valid.
    float largestStep (const juce::AudioBuffer<float>& buffer, int start = 1)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = juce::jmax (1, start); i < buffer.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (buffer.getSample (ch, i) - buffer.getSample (ch, i - 1)));

        return largest;
    }

    // The caller keeps start + length inside both buffers. No bounds are checked here.
    bool identicalFrom (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int length)
    {
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = start; i < start + length; ++i)
                if (! sameNumber (a.getSample (ch, i), b.getSample (ch, i)))
                    return false;

        return true;
    }

    class BypassTest : public ::testing::Test
    {
    protected:
        // Both processors get the same settings and preparation, so the twin is a never-bypassed
        // reference.
        void SetUp() override
        {
            for (auto* p : { &processor, &twin })
            {
                applySettings (*p, neutralSettings());
                applySettings (*p, busySettings);
                prepareStereo (*p, rate, blockSize);
            }
        }

        CorvaneAudioProcessor processor, twin;
    };

    // Half a second processed, half a second bypassed, four times over.
    constexpr int blocksPerHalf = 86;
    // 86 blocks of 256 samples make 22016 samples, about half a second at 44.1 kHz. Blocks 0 to 85
    // are processed, 86 to 171 are bypassed, and so on; block 100 gives 100 / 86 = 1, which is
    // odd, so it is bypassed.
    bool alternateHalves (int block) { return (block / blocksPerHalf) % 2 == 1; }
}

TEST_F (BypassTest, TogglingOnASustainedToneStepsNoFurtherThanTheSteadySignals)
{
    const auto tone = sustainedTone (8 * blocksPerHalf * blockSize);
    const auto toggled = processWithBypass (processor, tone, alternateHalves);
    const auto steadyProcessed = processInBlocks (twin, tone, blockSize);

    // Neither the tone nor the reverb on it moves by more than this from one sample to the next.
    const float steady = juce::jmax (largestStep (tone), largestStep (steadyProcessed));
    // The 1.1 factor allows a little above the steady steps while still catching a click.
    EXPECT_LT (largestStep (toggled), 1.1f * steady);

    // The framework's own bypass switches in one sample: the same toggles click well past it.
    CorvaneAudioProcessor instant;
    applySettings (instant, neutralSettings());
    applySettings (instant, busySettings);
    prepareStereo (instant, rate, blockSize);
    const auto clicked = processWithBypass (instant, tone, alternateHalves, HostBypass::frameworkDefault);
    EXPECT_GT (largestStep (clicked), 3.0f * steady);

    // These figures go into gtest's XML report.
    RecordProperty ("steadyStep", std::to_string (steady));
    RecordProperty ("instantBypassStep", std::to_string (largestStep (clicked)));
    RecordProperty ("crossfadedBypassStep", std::to_string (largestStep (toggled)));
}

TEST_F (BypassTest, BypassedOutputIsTheInputOnceTheFadeIsOver)
{
    const auto noise = makeNoise (2, 40 * blockSize, 11);
    const auto out = processWithBypass (processor, noise, [] (int block) { return block >= 10; });
    const int bypassStart = 10 * blockSize;

    // During the fade the output must still differ from the input, and only afterwards match it
    // exactly.
    EXPECT_FALSE (identicalFrom (out, noise, bypassStart, fadeSamples));
    EXPECT_TRUE (identicalFrom (out, noise, bypassStart + fadeSamples, noise.getNumSamples() - bypassStart - fadeSamples));
}

TEST_F (BypassTest, TheReverbKeepsRunningWhileBypassedSoItsReturnMatchesNeverHavingBeenBypassed)
{
    const auto noise = makeNoise (2, 60 * blockSize, 12);
    const auto out = processWithBypass (processor, noise, [] (int block) { return block >= 10 && block < 30; });
    const auto steady = processInBlocks (twin, noise, blockSize);
    const int returnAt = 30 * blockSize;

    // Matching the twin after the return shows the reverb kept its state through the twenty
    // bypassed blocks.
    EXPECT_TRUE (identicalFrom (out, steady, 0, 10 * blockSize));
    EXPECT_TRUE (identicalFrom (out, steady, returnAt + fadeSamples, noise.getNumSamples() - returnAt - fadeSamples));
}

TEST_F (BypassTest, AHostThatStartsBypassedHearsOnlyTheInput)
{
    const auto noise = makeNoise (2, 8 * blockSize, 13);
    const auto out = processWithBypass (processor, noise, [] (int) { return true; });
    // Bypassed from the first block, the input comes out exact, with no fade.
    EXPECT_TRUE (identical (out, noise));
}
