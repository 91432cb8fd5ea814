/*
 * Tests OfflineRenderer's tail handling and its repeatability. Each render builds a fresh
 * processor, applies settings, feeds a noise burst of 4800 samples in 512-sample blocks at 48 kHz,
 * and collects every output block. With no tail given, the render must stop once the output has
 * stayed below quietDecibels for quietSeconds, and never past the tail the processor reports. A
 * tail that is given is rendered to the sample, and freeze requires one.
 */
#include "CaseName.h"
#include "CommandLineError.h"
#include "OfflineRenderer.h"
#include "TestSignals.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    constexpr double rate = 48000.0;
    // quiet is the threshold as a gain, and quietLength is the quiet stretch in samples at 48 kHz.
    const float quiet = juce::Decibels::decibelsToGain ((float) OfflineRenderer::quietDecibels);
    const int quietLength = (int) (OfflineRenderer::quietSeconds * rate);

    struct Rendered
    {
        juce::AudioBuffer<float> audio;
        double reportedTailSeconds = 0.0;
    };

    /** A short noise burst through a processor with `settings`, all kept in memory. */
    Rendered render (const std::map<juce::String, float>& settings, std::optional<double> tailSeconds,
                     int inputLength = 4800)
    {
        CorvaneAudioProcessor processor;
        applySettings (processor, settings);

        auto input = makeNoise (2, inputLength, 5, 0.5f);
        // The false argument makes the source read `input` without copying it, which works because
        // input outlives the render.
        juce::MemoryAudioSource source (input, false);
        const OfflineRenderer::Job job { source, input.getNumSamples(), 2, rate, 512, tailSeconds };

        Rendered r;
        // Read before rendering; the automatic-tail test uses it as the upper bound on the output
        // length.
        r.reportedTailSeconds = processor.getTailLengthSeconds();
        r.audio.setSize (2, 0);

        OfflineRenderer::render (processor, job, [&r] (juce::AudioBuffer<float>& block) {
            const int start = r.audio.getNumSamples();
            // Grows the collected audio while keeping what is already there, then appends the
            // block, so r.audio ends up holding the whole render in order.
            r.audio.setSize (2, start + block.getNumSamples(), true);

            for (int ch = 0; ch < 2; ++ch)
                r.audio.copyFrom (ch, start, block, ch, 0, block.getNumSamples());
        });

        return r;
    }

    struct TailCase
    {
        const char* name;
        std::map<juce::String, float> settings;
    };

    void PrintTo (const TailCase& c, std::ostream* os)
    {
        *os << c.name;
    }

    class AutomaticTail : public ::testing::TestWithParam<TailCase>
    {
    };
}

TEST_P (AutomaticTail, EndsAfterATenthOfASecondBelowMinus90dB)
{
    const auto r = render (GetParam().settings, std::nullopt);
    const int length = r.audio.getNumSamples();
    // The longest output allowed: the input plus the reported tail, rounded to whole samples.
    const auto longest = 4800 + (juce::int64) std::llround (r.reportedTailSeconds * rate);

    ASSERT_GT (length, 4800 + quietLength) << "the tail goes on past the input";
    ASSERT_LE (length, longest) << "and never past the tail the plug-in reports";

    // Only a render that stopped before that cap has to show the quiet ending; a render that
    // reached the cap was cut off by it.
    if (length < longest)
    {
        EXPECT_LT (peak (r.audio, length - quietLength, quietLength), quiet) << "it ends quiet";

        // The sample just before the quiet stretch must be loud on at least one channel, which
        // shows the render stopped as soon as the stretch was long enough, and no later.
        const float lastLoud = std::max (std::abs (r.audio.getSample (0, length - quietLength - 1)),
                                         std::abs (r.audio.getSample (1, length - quietLength - 1)));
        EXPECT_GE (lastLoud, quiet) << "as soon as it had been quiet for 100 ms";
    }
}

INSTANTIATE_TEST_SUITE_P (, AutomaticTail,
                          ::testing::Values (TailCase { "StartUp", {} },
                                             TailCase { "SmallDampedRoom", { { ParamID::roomSize, 0.1f }, { ParamID::damping, 1.0f } } },
                                             TailCase { "LargeRoom", { { ParamID::roomSize, 0.95f }, { ParamID::wetLevel, 1.0f } } },
                                             TailCase { "DryOnly", { { ParamID::wetLevel, 0.0f } } }),
                          testing_support::CaseName());

TEST (OfflineRenderer, AGivenTailIsRenderedExactly)
{
    // At 48 kHz a tail of 0.25 s adds 12000 samples and 0.5 s adds 24000.
    EXPECT_EQ (render ({}, 0.0).audio.getNumSamples(), 4800) << "--tail 0 stops with the input";
    EXPECT_EQ (render ({}, 0.25).audio.getNumSamples(), 4800 + 12000);
    EXPECT_EQ (render ({ { ParamID::freeze, 1.0f } }, 0.5).audio.getNumSamples(), 4800 + 24000);
}

TEST (OfflineRenderer, FreezeNeedsAGivenTail)
{
    try
    {
        // Freeze with an automatic tail must throw; reaching FAIL means it did not.
        render ({ { ParamID::freeze, 1.0f } }, std::nullopt);
        FAIL() << "an endless tail was accepted";
    }
    catch (const CommandLineError& e)
    {
        EXPECT_TRUE (e.text().contains ("--tail SECONDS")) << e.text();
    }
}

TEST (OfflineRenderer, FreshProcessorsWithTheSameSettingsRenderTheSameAudio)
{
    // --normalize relies on it: its measuring pass must hear what the writing pass writes.
    auto input = makeNoise (2, 20000, 9, 0.5f);
    juce::MemoryAudioSource source (input, false);
    const OfflineRenderer::Job job { source, input.getNumSamples(), 2, rate, 256, std::nullopt };

    // Each render uses a new processor with the same two settings; the samples are appended
    // channel by channel for each block.
    const auto renderOnce = [&job] {
        CorvaneAudioProcessor processor;
        applySettings (processor, { { ParamID::veltEffect, 0.7f }, { ParamID::widthMod, 0.5f } });
        std::vector<float> samples;

        OfflineRenderer::render (processor, job, [&samples] (juce::AudioBuffer<float>& block) {
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                samples.insert (samples.end(), block.getReadPointer (ch), block.getReadPointer (ch) + block.getNumSamples());
        });

        return samples;
    };

    const auto first = renderOnce();
    const auto second = renderOnce();
    ASSERT_EQ (first.size(), second.size());
    // The index of the first unequal sample, or the full size when both renders match exactly.
    const auto firstDifference = std::mismatch (first.begin(), first.end(), second.begin()).first - first.begin();
    EXPECT_EQ (firstDifference, (long) first.size()) << "the renders part at value " << firstDifference;
}
