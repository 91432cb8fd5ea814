#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

using namespace testing_support;

namespace
{
    /** Noise with the extremes of clean input spread through it: the smallest normal numbers,
        zeros of both signs, subnormals and, when `loud`, magnitudes up to 2^31. Loud ones
        leave a tail that drowns the rest, so they have cases of their own. */
    juce::AudioBuffer<float> cleanButExtreme (int numChannels, int numSamples, juce::int64 seed, bool loud)
    {
        static const float quiet[] = { FLT_MIN, -FLT_MIN, 1.0e-37f, 0.0f, -0.0f, 1.0e-40f, -1.0e-45f, 1.5f };
        static const float large[] = { 2147483648.0f, -2147483648.0f, 1.0e9f, -3.0e7f, 1.0e-40f };
        const auto* extremes = loud ? large : quiet;
        const int count = loud ? (int) std::size (large) : (int) std::size (quiet);
        auto buffer = makeNoise (numChannels, numSamples, seed, 0.4f);
        int next = 0;

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 31 * (ch + 1); i < numSamples; i += 997)
                buffer.setSample (ch, i, extremes[next++ % count]);

        return buffer;
    }

    /** Runs `input` in host blocks of `hostBlock`, moving two knobs before each block. */
    juce::AudioBuffer<float> renderWithMovingKnobs (CorvaneAudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                                    int hostBlock, juce::int64 seed)
    {
        juce::AudioBuffer<float> out (input);
        juce::MidiBuffer midi;
        juce::Random random (seed);

        for (int start = 0; start < out.getNumSamples(); start += hostBlock)
        {
            moveRandomKnobs (processor, random, 2);
            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), out.getNumChannels(), start,
                                           juce::jmin (hostBlock, out.getNumSamples() - start));
            processor.processBlock (view, midi);
        }

        return out;
    }

    struct PinnedCase
    {
        const char* name;
        double rate;
        int numChannels, preparedBlock, hostBlock, switches;
        bool loud;
        std::uint64_t expected;
    };

    const PinnedCase pinnedCases[] = {
        { "Plain48k", 48000.0, 2, 256, 256, 0, false, 0x2660853e12664b8cull },
        { "Ghost48k", 48000.0, 2, 256, 256, 1, false, 0x626ed24e2bc7975aull },
        { "Phantom48k", 48000.0, 2, 256, 256, 2, false, 0x5683af34e97fa6a3ull },
        { "GhostPhantom48k", 48000.0, 2, 256, 256, 3, false, 0x5683af34e97fa6a3ull },
        { "Reverse48k", 48000.0, 2, 256, 256, 4, false, 0x66d78854a22f1630ull },
        { "GhostReverse48k", 48000.0, 2, 256, 256, 5, false, 0xca0303a6fb4cfa53ull },
        { "PhantomReverse48k", 48000.0, 2, 256, 256, 6, false, 0x68f354e5398a1fd6ull },
        { "GhostPhantomReverse48k", 48000.0, 2, 256, 256, 7, false, 0x68f354e5398a1fd6ull },
        { "Freeze48k", 48000.0, 2, 256, 256, 8, false, 0x174c48c41170660bull },
        { "GhostFreeze48k", 48000.0, 2, 256, 256, 9, false, 0x174c48c41170660bull },
        { "PhantomFreeze48k", 48000.0, 2, 256, 256, 10, false, 0xabc4dd2f0845cae2ull },
        { "GhostPhantomFreeze48k", 48000.0, 2, 256, 256, 11, false, 0xabc4dd2f0845cae2ull },
        { "ReverseFreeze48k", 48000.0, 2, 256, 256, 12, false, 0x174c48c41170660bull },
        { "GhostReverseFreeze48k", 48000.0, 2, 256, 256, 13, false, 0x174c48c41170660bull },
        { "PhantomReverseFreeze48k", 48000.0, 2, 256, 256, 14, false, 0xabc4dd2f0845cae2ull },
        { "Everything48k", 48000.0, 2, 256, 256, 15, false, 0xabc4dd2f0845cae2ull },
        { "PlainMono44k", 44100.0, 1, 512, 512, 0, false, 0xb488fb2016ae80a1ull },
        { "ReverseMono44k", 44100.0, 1, 512, 333, 4, false, 0xc6e8fbf02fd4bc5cull },
        { "ReverseOversized96k", 96000.0, 2, 512, 1500, 4, false, 0xaa94761c6cd7bbbdull },
        { "Plain192k", 192000.0, 2, 1024, 1024, 0, false, 0x9a1c9794f19a83bcull },
        { "LoudPlain44k", 44100.0, 2, 512, 512, 0, true, 0xc1fd53d0af44788cull },
        { "LoudEverythingMono96k", 96000.0, 1, 256, 700, 15, true, 0xe649d2f442c47d56ull },
    };

    class CorvaneAudioProcessorBadInputPinnedOutput : public ::testing::TestWithParam<PinnedCase>
    {
    };

    void PrintTo (const PinnedCase& c, std::ostream* os) { *os << c.name; }
}

TEST_P (CorvaneAudioProcessorBadInputPinnedOutput, CleanInputComesOutBitForBitAsBeforeTheGuards)
{
    // Recorded before the input and output guards and the high cut's rate rule existed: from
    // 44.1 kHz up, clean input, however extreme, must come out exactly as it always did. Every
    // case moves two knobs each block, so the figures were recorded again when moving controls
    // learnt to glide and crossfade, and when the warble's wet estimate, its speed and the
    // Reverse mix learnt to glide too; settings that stay put keep their older figures in
    // CorvaneAudioProcessorHeldSettingsTest. The
    // figures hold for IEEE single precision without fused multiply-adds, as x86-64 computes.
#if ! (defined(__x86_64__) || defined(_M_X64))
    GTEST_SKIP() << "fingerprints recorded on x86-64";
#endif
    const auto& c = GetParam();
    CorvaneAudioProcessor processor;
    applySettings (processor, neutralSettings());
    applySettings (processor, { { ParamID::wetLevel, 0.5f }, { ParamID::roomSize, 0.7f }, { ParamID::preDelay, 12.0f }, { ParamID::highCut, 9000.0f }, { ParamID::lowCut, 120.0f }, { ParamID::veltEffect, 0.6f }, { ParamID::widthMod, 0.4f } });

    if (c.numChannels == 1)
        prepareMono (processor, c.rate, c.preparedBlock);
    else
        prepareStereo (processor, c.rate, c.preparedBlock);

    // The switches come on after a while, so that Freeze has a tail to hold.
    const int tenth = (int) (c.rate * 0.1);
    const auto before = renderWithMovingKnobs (processor, cleanButExtreme (c.numChannels, tenth, 3, c.loud), c.hostBlock, 4);
    applySettings (processor, switchSettings (c.switches));
    const auto after = renderWithMovingKnobs (processor, cleanButExtreme (c.numChannels, 2 * tenth, 5, c.loud), c.hostBlock, 6);

    const auto print = fingerprint (after, fingerprint (before));
    EXPECT_EQ (print, c.expected) << std::hex << "0x" << print;
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorBadInputPinnedOutput, ::testing::ValuesIn (pinnedCases),
                          testing_support::CaseName());

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int freezeBlock = 10;
    constexpr int badBlock = 20;
    constexpr int numBlocks = 120;   // more than the pre-delay line and the reverse ring hold after the bad block

    struct BadSample
    {
        const char* name;
        float value;
    };

    const BadSample badSamples[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN() },
        { "PlusInfinity", std::numeric_limits<float>::infinity() },
        { "MinusInfinity", -std::numeric_limits<float>::infinity() },
        { "PlusTenToThe30", 1.0e30f },
        { "MinusTenToThe30", -1.0e30f },
        { "LargestFloat", FLT_MAX },
    };

    struct Mode
    {
        const char* name;
        std::map<juce::String, float> settings;
    };

    /** Freeze comes on only at freezeBlock, so that it holds a tail when the bad block comes. */
    const Mode modes[] = {
        { "Plain", {} },
        { "Ghost", { { ParamID::ghostMode, 1.0f } } },
        { "Phantom", { { ParamID::phantomMode, 1.0f } } },
        { "Reverse", { { ParamID::reverseReverb, 1.0f } } },
        { "Freeze", { { ParamID::freeze, 1.0f } } },
        { "LongPreDelayAndFilters", { { ParamID::preDelay, 100.0f }, { ParamID::highCut, 6000.0f }, { ParamID::lowCut, 200.0f }, { ParamID::widthMod, 0.7f } } },
    };

    /** Where in the bad block the bad samples sit. */
    struct Spot
    {
        const char* name;
        int firstChannel, numChannels, start, length;
    };

    const Spot spots[] = { { "first sample", 0, 1, 0, 1 },
                           { "last sample on the right", 1, 1, blockSize - 1, 1 },
                           { "run in the middle on the right", 1, 1, 100, 37 },
                           { "whole block", 0, 2, 0, blockSize } };

    using BadInputCase = std::tuple<BadSample, Mode>;

    void PrintTo (const BadSample& b, std::ostream* os) { *os << b.name; }
    void PrintTo (const Mode& m, std::ostream* os) { *os << m.name; }

    class CorvaneAudioProcessorBadInputSample : public ::testing::TestWithParam<BadInputCase>
    {
    };

    /** Puts `value` at `spot` of the bad block. */
    juce::AudioBuffer<float> withValueAt (juce::AudioBuffer<float> audio, const Spot& spot, float value)
    {
        for (int ch = spot.firstChannel; ch < spot.firstChannel + spot.numChannels; ++ch)
            for (int i = 0; i < spot.length; ++i)
                audio.setSample (ch, badBlock * blockSize + spot.start + i, value);

        return audio;
    }

    /** A lively room in `mode`, block by block. */
    juce::AudioBuffer<float> render (const Mode& mode, juce::AudioBuffer<float> audio)
    {
        CorvaneAudioProcessor processor;
        applySettings (processor, neutralSettings());
        applySettings (processor, { { ParamID::wetLevel, 0.6f }, { ParamID::roomSize, 0.9f }, { ParamID::veltEffect, 0.5f } });
        auto settings = mode.settings;
        const bool freezes = settings.erase (ParamID::freeze) > 0;
        applySettings (processor, settings);
        prepareStereo (processor, rate, blockSize);
        juce::MidiBuffer midi;

        for (int block = 0; block < numBlocks; ++block)
        {
            if (freezes && block == freezeBlock)
                applySettings (processor, { { ParamID::freeze, 1.0f } });

            juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, block * blockSize, blockSize);
            processor.processBlock (view, midi);
        }

        EXPECT_EQ (processor.getRestartCount(), 0);   // the input guard alone kept the chain clean
        return audio;
    }
}

TEST_P (CorvaneAudioProcessorBadInputSample, IsHeardAsSilenceAndLeavesNothingBehind)
{
    // The bad block itself and everything after it come out exactly as if the bad samples had
    // been silence: finite at once, and nothing hidden in a delay line surfaces later.
    const auto& [bad, mode] = GetParam();
    const auto input = makeNoise (2, numBlocks * blockSize, 12, 0.5f);

    for (const auto& spot : spots)
    {
        SCOPED_TRACE (spot.name);
        const auto out = render (mode, withValueAt (input, spot, bad.value));
        EXPECT_EQ (nonFiniteSamples (out), 0);
        EXPECT_TRUE (identical (out, render (mode, withValueAt (input, spot, 0.0f))));
        EXPECT_GT (peak (out, (numBlocks - 1) * blockSize), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorBadInputSample,
                          ::testing::Combine (::testing::ValuesIn (badSamples), ::testing::ValuesIn (modes)),
                          [] (const testing::TestParamInfo<BadInputCase>& test) {
                              return std::string (std::get<0> (test.param).name) + "In" + std::get<1> (test.param).name;
                          });

TEST (CorvaneAudioProcessorBadInput, ANaNArisingInsideTheChainIsSilencedAndTheTrackRecovers)
{
    // Clean input cannot make the chain overflow, but a non-finite setting can (a damaged
    // state blob once delivered a NaN room size). No NaN may reach the host, and once the
    // setting is finite again the reverb starts afresh.
    CorvaneAudioProcessor processor;
    applySettings (processor, neutralSettings());
    applySettings (processor, { { ParamID::wetLevel, 0.6f } });
    prepareStereo (processor, rate, blockSize);
    const auto noise = makeNoise (2, 8 * blockSize, 13);
    auto* roomSize = processor.apvts.getRawParameterValue (ParamID::roomSize);

    EXPECT_EQ (nonFiniteSamples (processInBlocks (processor, noise, blockSize)), 0);

    roomSize->store (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (nonFiniteSamples (processInBlocks (processor, noise, blockSize)), 0);
    EXPECT_GT (processor.getRestartCount(), 0);

    roomSize->store (0.5f);
    const auto recovered = processInBlocks (processor, noise, blockSize);
    EXPECT_EQ (nonFiniteSamples (recovered), 0);
    EXPECT_GT (peak (recovered, 2 * blockSize, blockSize), 0.1f);   // the framework's reverb ramps its settings for 10 ms first
}
