// The audio path under a hostile host: rates from 8 to 384 kHz, blocks of 1 to 8192 samples
// (more than prepared too), mono and stereo, a new prepareToPlay at another rate without a
// release, knobs moving every block, every switch combination, and input from tiny to damaged.
// The output must stay finite without the output check ever having to step in, be back to a
// sane level after a second of silence, and the state must hold no NaN and no subnormal.
//
// The table below runs with the suite. A longer randomised run:
//   VESK_TORTURE_RUNS=2000 build/tests/vesk_tests --gtest_filter='CorvaneAudioProcessorTorture.*'
// VESK_TORTURE_SEED fixes the first run's seed; a failure names the seed that repeats it.

#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/SampleGuard.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

using namespace testing_support;

namespace
{
    constexpr double soundSeconds = 0.25;
    constexpr double silentSeconds = 1.0;
    constexpr double windowSeconds = 0.1;   // measured after the silent second
    constexpr int freezeBit = 8;   // of switchSettings' combination

    // The chain's loudest output on sustained input is about 9 times the input (a sine on a
    // resonance of the stock reverb, wet fully up, the reversed copy added); its tail a second
    // later is a fraction of that, or as loud while Freeze holds it. A state that has run away
    // grows past any fixed multiple, so 16 times (+24 dB) the loudest clean input is the line.
    constexpr float saneGain = 16.0f;

    enum class Input
    {
        noise,
        sine,
        quiet,
        hostile
    };

    const char* nameOf (Input input)
    {
        switch (input)
        {
            case Input::noise: return "noise";
            case Input::sine: return "sine";
            case Input::quiet: return "quiet";
            case Input::hostile: return "hostile";
        }

        return "";
    }

    struct Config
    {
        double rate;
        int preparedBlock;
        std::vector<int> hostBlocks;   ///< taken in turn
        int numChannels;
        double newRate = 0.0;   ///< halfway through the sound prepareToPlay again, without a release (0: never)
        int newPreparedBlock = 0;
        int newNumChannels = 0;
        int switches = 0;   ///< Freeze joins halfway through the sound, so that it has a tail to hold
        Input input = Input::noise;
        bool flipSwitches = false;   ///< a random switch flips now and then
        juce::int64 seed = 1;
    };

    std::string describe (const Config& c)
    {
        std::ostringstream s;
        s << c.rate << " Hz, " << c.numChannels << " ch, prepared " << c.preparedBlock << ", blocks";
        for (int b : c.hostBlocks)
            s << " " << b;
        if (c.newRate > 0.0)
            s << ", then " << c.newRate << " Hz " << c.newNumChannels << " ch prepared " << c.newPreparedBlock;
        s << ", " << switchNames (c.switches) << (c.flipSwitches ? " (flipping)" : "") << ", " << nameOf (c.input)
          << " input, seed " << c.seed;
        return s.str();
    }

    struct Outcome
    {
        int nonFiniteOutput = 0;
        float loudestCleanInput = 0.0f;
        float loudestAfterSilence = 0.0f;
        int nonFiniteState = 0;
        int subnormalState = 0;
        int restarts = 0;
    };

    /** The test signal, one sample at a time. */
    class Source
    {
    public:
        Source (Input kind, juce::Random& r) : input (kind),
                                               random (r),
                                               frequency (20.0f + random.nextFloat() * 20000.0f) {}

        float next (double rate)
        {
            switch (input)
            {
                case Input::sine:
                    phase = std::fmod (phase + frequency / rate, 1.0);
                    return 0.7f * (float) std::sin (phase * juce::MathConstants<double>::twoPi);
                case Input::quiet:
                    return (random.nextFloat() - 0.5f) * 1.0e-36f;   // its products fall below the normal range
                case Input::noise:
                case Input::hostile:
                    break;
            }

            return random.nextFloat() - 0.5f;
        }

        /** Hostile input: now and then one sample no audio has. */
        void damage (juce::AudioBuffer<float>& block)
        {
            static const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f, FLT_MAX,
                                         SampleGuard::damagedFrom, 1.0e-40f, -1.0e-45f };

            if (input != Input::hostile || random.nextInt (4) != 0)
                return;

            block.setSample (random.nextInt (block.getNumChannels()), random.nextInt (block.getNumSamples()),
                             bad[random.nextInt ((int) std::size (bad))]);
        }

    private:
        Input input;
        juce::Random& random;
        double phase = 0.0;
        float frequency;
    };

    void prepare (CorvaneAudioProcessor& processor, int numChannels, double rate, int blockSize)
    {
        if (numChannels == 1)
            prepareMono (processor, rate, blockSize);
        else
            prepareStereo (processor, rate, blockSize);
    }

    void flipRandomSwitch (CorvaneAudioProcessor& processor, juce::Random& random)
    {
        static const char* switches[] = { ParamID::ghostMode, ParamID::phantomMode, ParamID::reverseReverb, ParamID::freeze };
        auto* p = processor.apvts.getParameter (switches[random.nextInt (4)]);
        p->setValueNotifyingHost (p->getValue() > 0.5f ? 0.0f : 1.0f);
    }

    void checkState (const CorvaneAudioProcessor& processor, Outcome& outcome)
    {
        processor.visitAudioState ([&] (const float* values, int count) {
            for (int i = 0; i < count; ++i)
            {
                outcome.nonFiniteState += std::isfinite (values[i]) ? 0 : 1;
                outcome.subnormalState += std::fpclassify (values[i]) == FP_SUBNORMAL ? 1 : 0;
            }
        });
    }

    Outcome torture (const Config& c)
    {
        CorvaneAudioProcessor processor;
        juce::Random random (c.seed);
        applySettings (processor, switchSettings (c.switches & ~freezeBit));
        prepare (processor, c.numChannels, c.rate, c.preparedBlock);

        Source source (c.input, random);
        Outcome outcome;
        juce::AudioBuffer<float> block (2, 8192);
        juce::MidiBuffer midi;
        double rate = c.rate;
        int numChannels = c.numChannels;
        bool halfwayDone = false, soundDone = false;
        size_t turn = 0;

        for (double t = 0.0; t < soundSeconds + silentSeconds + windowSeconds;)
        {
            if (! halfwayDone && t >= soundSeconds / 2)
            {
                if (c.newRate > 0.0)
                {
                    prepare (processor, c.newNumChannels, c.newRate, c.newPreparedBlock);
                    rate = c.newRate;
                    numChannels = c.newNumChannels;
                }

                if ((c.switches & freezeBit) != 0)
                    applySettings (processor, { { ParamID::freeze, 1.0f } });

                halfwayDone = true;
            }

            if (! soundDone && t >= soundSeconds)
            {
                checkState (processor, outcome);   // the delay lines still hold the sound
                soundDone = true;
            }

            const int n = c.hostBlocks[turn++ % c.hostBlocks.size()];
            block.setSize (numChannels, n, false, false, true);
            block.clear();

            if (t < soundSeconds)
            {
                for (int i = 0; i < n; ++i)
                {
                    const float x = source.next (rate);
                    for (int ch = 0; ch < numChannels; ++ch)
                        block.setSample (ch, i, ch == 0 ? x : 0.5f * x + 0.1f * source.next (rate));
                }

                outcome.loudestCleanInput = juce::jmax (outcome.loudestCleanInput, peak (block));
                source.damage (block);
            }

            moveRandomKnobs (processor, random, 1 + random.nextInt (3));
            if (c.flipSwitches && random.nextDouble() < n / (0.05 * rate))
                flipRandomSwitch (processor, random);

            processor.processBlock (block, midi);

            const int bad = nonFiniteSamples (block);
            outcome.nonFiniteOutput += bad;

            if (t >= soundSeconds + silentSeconds && bad == 0)
                outcome.loudestAfterSilence = juce::jmax (outcome.loudestAfterSilence, peak (block));

            t += n / rate;
        }

        checkState (processor, outcome);
        outcome.restarts = processor.getRestartCount();
        return outcome;
    }

    void expectSurvives (const Config& c)
    {
        SCOPED_TRACE (describe (c));
        const auto outcome = torture (c);
        EXPECT_EQ (outcome.nonFiniteOutput, 0);
        EXPECT_LE (outcome.loudestAfterSilence, saneGain * outcome.loudestCleanInput);
        EXPECT_EQ (outcome.nonFiniteState, 0);
        EXPECT_EQ (outcome.subnormalState, 0);
        EXPECT_EQ (outcome.restarts, 0);   // the chain itself never broke; the output check never had to step in
    }

    struct TortureCase
    {
        const char* name;
        Config config;
    };

    void PrintTo (const TortureCase& c, std::ostream* os) { *os << c.name; }

    const TortureCase tortureCases[] = {
        { "Mono8kBlocksOf1", { 8000.0, 1, { 1 }, 1 } },
        { "Stereo11kOddBlocks", { 11025.0, 64, { 1, 7, 63, 64 }, 2 } },
        { "Stereo22kBlocksFarAbovePrepared", { 22050.0, 32, { 8192, 33, 1000 }, 2 } },
        { "Mono32kThen96kWithoutRelease", { 32000.0, 512, { 512, 100 }, 1, 96000.0, 128, 1 } },
        { "Stereo44kThenMono8k", { 44100.0, 256, { 256, 3 }, 2, 8000.0, 64, 1 } },
        { "Stereo48kBlocksOf8192", { 48000.0, 8192, { 8192, 4096, 1 }, 2 } },
        { "Stereo96kUnevenBlocks", { 96000.0, 256, { 256, 255, 17 }, 2 } },
        { "Mono176kThenStereo44k", { 176400.0, 1024, { 1024 }, 1, 44100.0, 2048, 2 } },
        { "Stereo192kAbovePrepared", { 192000.0, 128, { 4000, 128 }, 2 } },
        { "Stereo384kThen22k", { 384000.0, 8192, { 8192, 8000, 5 }, 2, 22050.0, 16, 2 } },
        { "Mono384kLargeBlocks", { 384000.0, 8192, { 8192, 4096, 3 }, 1 } },
    };

    class CorvaneAudioProcessorTortureTable : public ::testing::TestWithParam<TortureCase>
    {
    };

    int environmentNumber (const char* name, int fallback)
    {
        const auto* value = std::getenv (name);
        return value != nullptr ? std::atoi (value) : fallback;
    }

    int logUniformBlock (juce::Random& random)
    {
        return juce::jlimit (1, 8192, (int) std::exp (random.nextDouble() * std::log (8192.0)));
    }

    double randomRate (juce::Random& random)
    {
        static const double common[] = { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                         88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

        if (random.nextInt (4) == 0)
            return 8000.0 + random.nextInt (384000 - 8000 + 1);

        return common[random.nextInt ((int) std::size (common))];
    }

    Config randomConfig (juce::int64 seed)
    {
        juce::Random random (seed);
        Config c;
        c.rate = randomRate (random);
        c.preparedBlock = logUniformBlock (random);
        for (int i = 1 + random.nextInt (3); --i >= 0;)
            c.hostBlocks.push_back (logUniformBlock (random));
        c.numChannels = 1 + random.nextInt (2);

        if (random.nextInt (3) == 0)
        {
            c.newRate = randomRate (random);
            c.newPreparedBlock = logUniformBlock (random);
            c.newNumChannels = 1 + random.nextInt (2);
        }

        c.switches = random.nextInt (16);
        c.input = (Input) random.nextInt (4);
        c.flipSwitches = true;
        c.seed = seed;
        return c;
    }
}

TEST_P (CorvaneAudioProcessorTortureTable, EverySwitchCombinationSurvives)
{
    auto config = GetParam().config;

    for (int switches = 0; switches < 16; ++switches)
    {
        config.switches = switches;
        config.input = (Input) (switches % 4);
        config.seed = switches + 1;
        expectSurvives (config);
    }
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorTortureTable, ::testing::ValuesIn (tortureCases),
                          testing_support::CaseName());

TEST (CorvaneAudioProcessorTorture, RandomisedConfigurations)
{
    // A few fixed runs with the suite; VESK_TORTURE_RUNS asks for more, from a new seed
    // unless VESK_TORTURE_SEED names one.
    const int runs = environmentNumber ("VESK_TORTURE_RUNS", 3);
    const juce::int64 firstSeed = environmentNumber ("VESK_TORTURE_SEED",
                                                     runs > 3 ? (int) (juce::Time::currentTimeMillis() % 1000000) : 1);

    for (int run = 0; run < runs && ! HasFailure(); ++run)
    {
        const auto config = randomConfig (firstSeed + run);
        SCOPED_TRACE (testing::Message() << "repeat with VESK_TORTURE_SEED=" << firstSeed + run << " VESK_TORTURE_RUNS=1");
        expectSurvives (config);
    }
}
