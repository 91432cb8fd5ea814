#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace testing_support;

/*  Settings that stay put give the same output, sample for sample, as they always did: what
    smooths a moving control must leave a held one alone. Each case's settings are set before
    the processor is prepared and never touched again; the fingerprints were recorded before
    controls learnt to glide and fade. Those with Reverse on were recorded again when its
    pieces learnt to meet without a step (a join at every block boundary changes its sound
    held still). */
namespace
{
    struct HeldCase
    {
        const char* name;
        double rate;
        int numChannels, preparedBlock, hostBlock;
        std::map<juce::String, float> settings;
        std::uint64_t expected;
    };

    std::map<juce::String, float> with (std::map<juce::String, float> settings, const std::map<juce::String, float>& more)
    {
        for (const auto& [id, value] : more)
            settings[id] = value;

        return settings;
    }

    /** Every stage at work, the switches as `combination` says (bit 0 Ghost, 1 Phantom,
        2 Reverse, 3 Freeze). */
    std::map<juce::String, float> busy (int combination)
    {
        return with (with (neutralSettings(), { { ParamID::wetLevel, 0.5f }, { ParamID::roomSize, 0.7f }, { ParamID::preDelay, 12.0f }, { ParamID::highCut, 9000.0f }, { ParamID::lowCut, 120.0f }, { ParamID::veltEffect, 0.6f }, { ParamID::widthMod, 0.4f } }),
                     switchSettings (combination));
    }

    const HeldCase heldCases[] = {
        { "Busy48k", 48000.0, 2, 256, 256, busy (0), 0xec286d894fb8097aull },
        { "BusyGhost48k", 48000.0, 2, 256, 256, busy (1), 0xb8b8b735b339d680ull },
        { "BusyPhantom48k", 48000.0, 2, 256, 256, busy (2), 0x4a7d254b1117c0a2ull },
        { "BusyReverse48k", 48000.0, 2, 256, 256, busy (4), 0x8b8627201e07f781ull },
        { "BusyFreeze48k", 48000.0, 2, 256, 256, busy (8), 0x9ebf9a6ec921bb25ull },
        { "BusyGhostPhantomReverse48k", 48000.0, 2, 256, 256, busy (7), 0xc5e50a21ce55e685ull },
        { "Busy32FrameBlocks48k", 48000.0, 2, 32, 32, busy (0), 0xec286d894fb8097aull },
        { "BusyOddBlocksMono44k", 44100.0, 1, 512, 333, busy (15), 0xeef3e639ddad23c5ull },
        { "BusyReverseOversized96k", 96000.0, 2, 512, 1500, busy (4), 0x17758e96f2ddfbcbull },
        { "NoPreDelayFiltersOpen48k", 48000.0, 2, 256, 256, with (neutralSettings(), { { ParamID::wetLevel, 0.4f } }), 0x9eeb5f465a2fc615ull },
        { "LongestPreDelayFiltersAtTheirEdges48k", 48000.0, 2, 256, 256, with (neutralSettings(), { { ParamID::wetLevel, 0.4f }, { ParamID::preDelay, 100.0f }, { ParamID::highCut, 19900.0f }, { ParamID::lowCut, 21.0f } }), 0x6c9adadcc1bd54b1ull },
        { "FiltersJustInsideTheirEdges48k", 48000.0, 2, 2048, 2048, with (neutralSettings(), { { ParamID::wetLevel, 0.4f }, { ParamID::preDelay, 1.0f }, { ParamID::highCut, 19899.0f }, { ParamID::lowCut, 21.5f } }), 0xb3f9bacbf6d94760ull },
        { "StartUp44k", 44100.0, 2, 512, 512, {}, 0xac7a0b3d51490cdull },
    };

    void PrintTo (const HeldCase& c, std::ostream* os) { *os << c.name; }

    class CorvaneAudioProcessorHeldSettings : public ::testing::TestWithParam<HeldCase>
    {
    };
}

TEST_P (CorvaneAudioProcessorHeldSettings, GiveTheSameSamplesAsAlways)
{
    // The figures hold for IEEE single precision without fused multiply-adds, as x86-64 computes.
#if ! (defined(__x86_64__) || defined(_M_X64))
    GTEST_SKIP() << "fingerprints recorded on x86-64";
#endif
    const auto& c = GetParam();
    CorvaneAudioProcessor processor;
    applySettings (processor, c.settings);

    if (c.numChannels == 1)
        prepareMono (processor, c.rate, c.preparedBlock);
    else
        prepareStereo (processor, c.rate, c.preparedBlock);

    // Noise, then silence for the tail.
    const int sounding = (int) (c.rate * 0.3);
    juce::AudioBuffer<float> input (c.numChannels, sounding + (int) (c.rate * 0.2));
    input.clear();
    const auto noise = makeNoise (c.numChannels, sounding, 7, 0.4f);

    for (int ch = 0; ch < c.numChannels; ++ch)
        input.copyFrom (ch, 0, noise, ch, 0, sounding);

    const auto print = fingerprint (processInBlocks (processor, input, c.hostBlock));
    EXPECT_EQ (print, c.expected) << std::hex << "0x" << print << "ull";
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorHeldSettings, ::testing::ValuesIn (heldCases), CaseName());
