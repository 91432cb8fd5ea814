#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/PreDelay.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace
{
    juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        return layout;
    }

    class CorvaneAudioProcessorAtNeutralSettings : public ::testing::Test
    {
    protected:
        void SetUp() override { applySettings (processor, neutralSettings()); }

        CorvaneAudioProcessor processor;
    };
}

TEST (CorvaneAudioProcessorContract, AnswersTheHostsFixedQuestions)
{
    CorvaneAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Vesk Reverb");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getProgramName (3), "");
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (CorvaneAudioProcessorContract, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
    };

    CorvaneAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.in.getDescription() + " -> " + c.out.getDescription()).toStdString());
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out)), c.accepted);
    }
}

TEST (CorvaneAudioProcessorContract, ReportsATailThatCoversTheSettings)
{
    CorvaneAudioProcessor processor;
    applySettings (processor, { { ParamID::roomSize, 0.0f }, { ParamID::preDelay, 0.0f }, { ParamID::freeze, 0.0f } });
    const double small = processor.getTailLengthSeconds();
    applySettings (processor, { { ParamID::roomSize, 1.0f }, { ParamID::preDelay, 100.0f } });
    const double large = processor.getTailLengthSeconds();
    applySettings (processor, { { ParamID::freeze, 1.0f } });

    EXPECT_GT (small, 0.5);
    EXPECT_GT (large, small + 5.0);
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
}

TEST (CorvaneAudioProcessorPrepare, StagesFollowTheSampleRate)
{
    // The longest pre-delay holds the signal back by a tenth of the host's rate, which only
    // lines sized for that rate can do; the stages' own sizes are checked with each stage.
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        CorvaneAudioProcessor processor;
        applySettings (processor, neutralSettings());
        applySettings (processor, { { ParamID::preDelay, PreDelay::maxMilliseconds } });
        prepareStereo (processor, rate, 256);

        const int delay = (int) (rate / 10.0);
        const auto out = processInBlocks (processor, makeImpulse (2, delay + 600, 0), 256);

        EXPECT_LT (peak (out, 0, delay), 1.0e-6f);
        EXPECT_FLOAT_EQ (out.getSample (0, delay), 2.0f);
        EXPECT_FLOAT_EQ (out.getSample (1, delay), 2.0f);
    }
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, ClearAudioStateSilencesEveryStage)
{
    // Two processors with different histories (other noise, other lengths, other block sizes)
    // must sound the same after a clear: every line, ring, oscillator and filter is silent and
    // back at its start, and the warble takes its amount without a ramp.
    const auto settings = std::map<juce::String, float> {
        { ParamID::wetLevel, 0.6f }, { ParamID::preDelay, 30.0f }, { ParamID::veltEffect, 0.8f }, { ParamID::highCut, 5000.0f }, { ParamID::lowCut, 200.0f }, { ParamID::widthMod, 0.5f }, { ParamID::reverseReverb, 1.0f }
    };
    CorvaneAudioProcessor other;
    applySettings (other, neutralSettings());

    for (auto* p : { &processor, &other })
    {
        applySettings (*p, settings);
        prepareStereo (*p, 44100.0, 512);
    }

    processInBlocks (processor, makeNoise (2, 20000, 1), 512);
    processInBlocks (other, makeNoise (2, 12345, 2), 100);

    processor.clearAudioState();
    other.clearAudioState();

    const auto input = makeNoise (2, 20000, 3);
    const auto out = processInBlocks (processor, input, 512);
    EXPECT_TRUE (identical (out, processInBlocks (other, input, 512)));

    // Clearing frees nothing: the reverse path still sounds.
    applySettings (other, { { ParamID::reverseReverb, 0.0f } });
    other.clearAudioState();
    processor.clearAudioState();
    EXPECT_FALSE (identical (processInBlocks (processor, input, 512), processInBlocks (other, input, 512)));

    // Nothing of the noise may ring on: both reverbs, the filters and every line are silent.
    processor.clearAudioState();
    juce::AudioBuffer<float> silence (2, 44100);
    silence.clear();
    EXPECT_EQ (peak (processInBlocks (processor, silence, 512)), 0.0f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, HostsMayReleaseOrResetBeforeEverPreparing)
{
    // A VST3 host that only scans the plug-in terminates it without a prepareToPlay: every
    // stage is cleared while its lines are still empty (the sanitizer build checks that this
    // touches no memory).
    processor.releaseResources();
    processor.reset();

    prepareStereo (processor, 44100.0, 256);
    EXPECT_GT (peak (processInBlocks (processor, makeImpulse (2, 2000, 10), 256)), 0.5f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, ReleaseResourcesKeepsTheProcessorUsable)
{
    prepareStereo (processor, 48000.0, 128);
    processInBlocks (processor, makeNoise (2, 5000, 2), 128);
    processor.releaseResources();

    juce::AudioBuffer<float> silence (2, 2000);
    silence.clear();
    EXPECT_EQ (peak (processInBlocks (processor, silence, 128)), 0.0f);
    EXPECT_GT (peak (processInBlocks (processor, makeImpulse (2, 2000, 10), 128)), 0.5f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, NewSampleRateResizesRewindsAndRecomputesFilters)
{
    // A processor that ran at 44.1 kHz with the high cut at 8 kHz, prepared again at 96 kHz,
    // must sound like one that ran with another high cut, another input and another length:
    // the oscillators rewound, the lines resized and the filter made anew for the new rate.
    const auto settings = std::map<juce::String, float> {
        { ParamID::highCut, 8000.0f }, { ParamID::veltEffect, 1.0f }, { ParamID::widthMod, 1.0f }, { ParamID::wetLevel, 0.5f }, { ParamID::preDelay, PreDelay::maxMilliseconds }
    };
    CorvaneAudioProcessor other;
    applySettings (other, neutralSettings());
    applySettings (other, settings);
    applySettings (other, { { ParamID::highCut, 3000.0f } });
    applySettings (processor, settings);

    prepareStereo (processor, 44100.0, 512);
    prepareStereo (other, 44100.0, 512);
    processInBlocks (processor, makeNoise (2, 4096, 3), 512);
    processInBlocks (other, makeNoise (2, 3000, 5), 512);
    applySettings (other, { { ParamID::highCut, 8000.0f } });

    prepareStereo (processor, 96000.0, 512);
    prepareStereo (other, 96000.0, 512);
    auto input = makeNoise (2, 20000, 4);
    input.clear (0, 1);
    input.setSample (0, 0, 1.0f);
    input.setSample (1, 0, 1.0f);
    const auto out = processInBlocks (processor, input, 512);

    EXPECT_TRUE (identical (out, processInBlocks (other, input, 512)));
    EXPECT_EQ (peak (out, 0, 9600), 0.0f);   // the 100 ms pre-delay fits the resized lines
    EXPECT_GT (peak (out, 9600, 1), 0.1f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, PreDelayHoldsBackTheDrySignalToo)
{
    applySettings (processor, { { ParamID::preDelay, 100.0f } });
    prepareStereo (processor, 44100.0, 512);
    const auto out = processInBlocks (processor, makeImpulse (2, 6000, 0), 512);

    EXPECT_LT (peak (out, 0, 4410), 1.0e-6f);
    EXPECT_FLOAT_EQ (out.getSample (0, 4410), 2.0f);   // dry-only: the stock reverb's dry gain is twice the dry level
    EXPECT_FLOAT_EQ (out.getSample (1, 4410), 2.0f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, OversizedHostBlocksAreProcessedInPreparedSizeSlices)
{
    const auto settings = std::map<juce::String, float> { { ParamID::wetLevel, 0.5f }, { ParamID::reverseReverb, 1.0f }, { ParamID::veltEffect, 0.6f }, { ParamID::preDelay, 12.0f } };
    CorvaneAudioProcessor sliced;

    for (auto* p : { &processor, &sliced })
    {
        applySettings (*p, neutralSettings());
        applySettings (*p, settings);
        prepareStereo (*p, 44100.0, 64);
    }

    // The host announced 64 samples but sends blocks of 1000.
    const auto input = makeNoise (2, 64 * 40, 5);
    const auto oversized = processInBlocks (processor, input, 1000);

    // The same audio cut by hand into 64-sample pieces within each 1000-sample block: the
    // reverse path must have run on every slice.
    juce::AudioBuffer<float> expected (input);
    juce::MidiBuffer midi;
    for (int hostStart = 0; hostStart < expected.getNumSamples(); hostStart += 1000)
    {
        const int hostEnd = juce::jmin (hostStart + 1000, expected.getNumSamples());

        for (int s = hostStart; s < hostEnd; s += 64)
        {
            juce::AudioBuffer<float> view (expected.getArrayOfWritePointers(), 2, s, juce::jmin (64, hostEnd - s));
            sliced.processBlock (view, midi);
        }
    }

    EXPECT_TRUE (identical (oversized, expected));
    EXPECT_GT (peak (oversized), 0.1f);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, FreezeHoldsTheTailAndIgnoresNewInput)
{
    applySettings (processor, { { ParamID::wetLevel, 0.5f }, { ParamID::roomSize, 0.8f } });
    CorvaneAudioProcessor twin;
    applySettings (twin, neutralSettings());
    applySettings (twin, { { ParamID::wetLevel, 0.5f }, { ParamID::roomSize, 0.8f } });
    prepareStereo (processor, 44100.0, 512);
    prepareStereo (twin, 44100.0, 512);

    const auto noise = makeNoise (2, 44100, 6);
    processInBlocks (processor, noise, 512);
    processInBlocks (twin, noise, 512);

    applySettings (processor, { { ParamID::freeze, 1.0f } });
    applySettings (twin, { { ParamID::freeze, 1.0f } });

    // Freeze fades the reverb's input out over 20 ms before it holds: input from then on is
    // neither reverberated nor heard dry. Both get silence while the fade runs.
    const int settled = 1024;
    juce::AudioBuffer<float> silence (2, 5 * 44100);
    silence.clear();
    auto newInput = makeNoise (2, 5 * 44100, 7, 0.9f);
    newInput.clear (0, settled);
    const auto held = processInBlocks (processor, silence, 512);
    const auto heldDespiteInput = processInBlocks (twin, newInput, 512);

    juce::AudioBuffer<float> a (held), b (heldDespiteInput);
    for (auto* buf : { &a, &b })
        buf->clear (0, settled);
    EXPECT_TRUE (identical (a, b));

    // The tail does not decay while frozen.
    const float early = rms (held, 0, 44100, 44100);
    const float late = rms (held, 0, 4 * 44100, 44100);
    EXPECT_GT (early, 0.01f);
    EXPECT_GT (late, 0.7f * early);
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, MonoLayoutProcessesOneChannel)
{
    applySettings (processor, { { ParamID::wetLevel, 0.5f }, { ParamID::preDelay, 10.0f }, { ParamID::reverseReverb, 1.0f }, { ParamID::highCut, 6000.0f }, { ParamID::widthMod, 1.0f }, { ParamID::veltEffect, 0.5f } });
    prepareMono (processor, 44100.0, 256);

    const auto out = processInBlocks (processor, makeImpulse (1, 20000, 0), 256);
    // The impulse reaches the reverbs after the 10 ms pre-delay, in the second block; the
    // reversed copy of that block may sound earlier inside it, but the first block is silent.
    EXPECT_EQ (out.getNumChannels(), 1);
    EXPECT_EQ (peak (out, 0, 256), 0.0f);
    EXPECT_GT (rms (out, 0, 1000, 10000), 1.0e-4f);

    // One channel has no width to modulate.
    CorvaneAudioProcessor withoutWidthMod;
    applySettings (withoutWidthMod, neutralSettings());
    applySettings (withoutWidthMod, { { ParamID::wetLevel, 0.5f }, { ParamID::preDelay, 10.0f }, { ParamID::reverseReverb, 1.0f }, { ParamID::highCut, 6000.0f }, { ParamID::widthMod, 0.0f }, { ParamID::veltEffect, 0.5f } });
    prepareMono (withoutWidthMod, 44100.0, 256);
    EXPECT_TRUE (identical (out, processInBlocks (withoutWidthMod, makeImpulse (1, 20000, 0), 256)));
}

TEST_F (CorvaneAudioProcessorAtNeutralSettings, LoudInputThenSilenceNeverProducesNonFiniteOutput)
{
    applySettings (processor, { { ParamID::wetLevel, 1.0f }, { ParamID::roomSize, 1.0f }, { ParamID::damping, 0.0f }, { ParamID::veltEffect, 1.0f }, { ParamID::veltSpeed, 8.0f }, { ParamID::reverseReverb, 1.0f }, { ParamID::highCut, 1000.0f }, { ParamID::lowCut, 1000.0f }, { ParamID::widthMod, 1.0f } });
    prepareStereo (processor, 44100.0, 512);
    auto loud = makeNoise (2, 44100, 8, 30.0f);
    loud.setSize (2, 10 * 44100, true, true);
    const auto out = processInBlocks (processor, loud, 512);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "channel " << ch << " sample " << i;
}

namespace
{
    struct HighCutCase
    {
        const char* name;
        double rate;
        const char* preset;   ///< factory preset to start from, or none
        float highCut;   ///< set after the preset, unless 0
    };

    const HighCutCase highCutCases[] = {
        { "HighCut15kAt22kHz", 22050.0, nullptr, 15000.0f },
        { "FemmeFataleAt22kHz", 22050.0, "Femme Fatale", 0.0f },
        { "HighCut18kAt32kHz", 32000.0, nullptr, 18000.0f },
        { "HighCutTopAt8kHz", 8000.0, nullptr, 19899.0f },
    };

    class CorvaneAudioProcessorHighCutNearNyquist : public ::testing::TestWithParam<HighCutCase>
    {
    };

    void PrintTo (const HighCutCase& c, std::ostream* os) { *os << c.name; }

    void loadFactoryPreset (CorvaneAudioProcessor& processor, const juce::String& name)
    {
        for (int i = 0; i < processor.presetManager.getPresets().size(); ++i)
            if (processor.presetManager.getPresets().getReference (i).name == name)
                return processor.presetManager.loadPreset (i);

        FAIL() << "no preset " << name;
    }
}

TEST_P (CorvaneAudioProcessorHighCutNearNyquist, KeepsTheOutputFiniteAndTheFilterUsableAfterwards)
{
    const auto& c = GetParam();
    CorvaneAudioProcessor processor;

    if (c.preset != nullptr)
        loadFactoryPreset (processor, c.preset);
    if (c.highCut > 0.0f)
        applySettings (processor, { { ParamID::highCut, c.highCut } });

    const int twoSeconds = 2 * (int) c.rate;
    prepareStereo (processor, c.rate, 512);
    const auto out = processInBlocks (processor, makeNoise (2, twoSeconds, 9), 512);
    EXPECT_EQ (nonFiniteSamples (out), 0);
    EXPECT_LT (peak (out), 4.0f);

    // Turning the knob back down must still filter, with nothing left over from above.
    applySettings (processor, { { ParamID::highCut, 2000.0f } });
    const auto after = processInBlocks (processor, makeNoise (2, twoSeconds, 10), 512);
    EXPECT_EQ (nonFiniteSamples (after), 0);
    EXPECT_GT (peak (after), 0.05f);
    EXPECT_EQ (processor.getRestartCount(), 0);   // finite because the filter held, not because the output check stepped in
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorHighCutNearNyquist, ::testing::ValuesIn (highCutCases),
                          testing_support::CaseName());
