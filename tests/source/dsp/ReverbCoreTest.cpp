/*
 * Drives ReverbCore and juce::Reverb through identical call sequences, one parametrised test per
 * row of sideBySideCases. SideBySide seeds a random stream from the case name. It uses that stream
 * for the settings, for the sample-rate changes and for each block's input. Block sizes are cycled
 * from the case's list, and in the alternating case every other block is mono. Each block's output
 * is compared bitwise, and the run stops at the first differing sample. A separate test checks
 * that both classes agree on their unprepared defaults.
 */
#include "CaseName.h"
#include "dsp/ReverbCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

/*  The core must sound exactly like the framework's own reverb: the two run side by side on
    the same input and call sequence, and every output sample must match bit for bit. The
    framework's class stays here as the reference for good. */

namespace
{
    // With alternating, odd-numbered blocks are processed as mono and even-numbered blocks as
    // stereo.
    enum class Channels
    {
        stereo,
        mono,
        alternating
    };
    enum class Input
    {
        noise,
        impulses,
        loudThenSilence,
        veryLoud,
        veryQuiet,
        denormal
    };
    // The kinds of mid-stream event; makeChange carries out one of them.
    enum class Change
    {
        none,
        newSettings,
        freezeOnAndOff,
        reset,
        newSampleRate,
        newSettingsThenSampleRate,
        anyOfThese
    };

    struct SideBySideCase
    {
        const char* name;
        double sampleRate;
        Channels channels;
        std::vector<int> blockSizes;   // taken in turn, over and over
        Input input;
        Change change;
        // The interval between changes; rows with Change::none set it to 0.
        double changeEverySeconds;
        double seconds;
        bool flushDenormals;   // as the plug-in's processBlock does
    };

    // Lets gtest print a case by its name instead of dumping the struct's bytes.
    void PrintTo (const SideBySideCase& c, std::ostream* os)
    {
        *os << c.name;
    }

    const std::vector<int> blocksOf512 { 512 };
    // Mixes single samples, odd sizes and sizes just either side of powers of two, including 4095
    // and 4096.
    const std::vector<int> irregularBlocks { 1, 7, 64, 333, 4096, 2, 511, 3, 1000, 5, 256, 4095 };

    // Changes every 7 ms land inside the 10 ms gain ramps, so ramps are cut short mid-glide.
    constexpr double midRamp = 0.007;

    // The rows cover rates from 8 kHz to 192 kHz plus a fractional rate, block sizes from 1 to
    // 4096, each kind of change, runs up to sixty seconds, and input levels from very loud to
    // denormal. Two of the denormal and loud-then-silence rows run without flush-to-zero.
    const SideBySideCase sideBySideCases[] {
        { "Stereo8kHzNoiseNewSettingsMidRamp", 8000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo11025HzNoiseNewSettingsMidRamp", 11025.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo22050HzNoiseNewSettingsMidRamp", 22050.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo32kHzNoiseNewSettingsMidRamp", 32000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo44k1NoiseNewSettingsMidRamp", 44100.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo48kNoiseNewSettingsMidRamp", 48000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo88k2NoiseNewSettingsMidRamp", 88200.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo96kNoiseNewSettingsMidRamp", 96000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo176k4NoiseNewSettingsMidRamp", 176400.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Stereo192kNoiseNewSettingsMidRamp", 192000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "StereoFractionalRate44099p9", 44099.9, Channels::stereo, irregularBlocks, Input::noise, Change::newSettings, 0.05, 1.0, true },

        { "Mono8kHzNoiseNewSettingsMidRamp", 8000.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Mono22050HzNoiseNewSettingsMidRamp", 22050.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Mono44k1NoiseNewSettingsMidRamp", 44100.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Mono48kNoiseNewSettingsMidRamp", 48000.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Mono96kNoiseNewSettingsMidRamp", 96000.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "Mono192kNoiseNewSettingsMidRamp", 192000.0, Channels::mono, irregularBlocks, Input::noise, Change::newSettings, midRamp, 2.0, true },
        { "MonoAndStereoBlocksTakenInTurn", 48000.0, Channels::alternating, irregularBlocks, Input::noise, Change::newSettings, 0.03, 3.0, true },

        { "StereoBlocksOf1", 48000.0, Channels::stereo, { 1 }, Input::noise, Change::newSettings, 0.05, 0.5, true },
        { "StereoBlocksOf3", 48000.0, Channels::stereo, { 3 }, Input::noise, Change::newSettings, 0.05, 0.5, true },
        { "StereoBlocksOf4096", 48000.0, Channels::stereo, { 4096 }, Input::noise, Change::newSettings, 0.05, 2.0, true },
        { "MonoBlocksOf1", 48000.0, Channels::mono, { 1 }, Input::noise, Change::newSettings, 0.05, 0.5, true },
        { "MonoBlocksOf4096", 48000.0, Channels::mono, { 4096 }, Input::noise, Change::newSettings, 0.05, 2.0, true },
        { "StereoBlocksGrowingFrom1To4096", 44100.0, Channels::stereo, { 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096 }, Input::noise, Change::none, 0.0, 2.0, true },

        { "StereoFreezeOnAndOff", 48000.0, Channels::stereo, blocksOf512, Input::noise, Change::freezeOnAndOff, 0.4, 6.0, true },
        { "StereoFreezeOnAndOffMidRamp", 44100.0, Channels::stereo, irregularBlocks, Input::impulses, Change::freezeOnAndOff, midRamp, 2.0, true },
        { "MonoFreezeOnAndOff", 48000.0, Channels::mono, irregularBlocks, Input::noise, Change::freezeOnAndOff, 0.3, 4.0, true },
        { "StereoResetMidStream", 48000.0, Channels::stereo, irregularBlocks, Input::noise, Change::reset, 0.37, 4.0, true },
        { "MonoResetMidStream", 44100.0, Channels::mono, irregularBlocks, Input::impulses, Change::reset, 0.37, 4.0, true },
        { "StereoNewSampleRateMidStream", 48000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSampleRate, 0.25, 4.0, true },
        { "MonoNewSampleRateMidStream", 44100.0, Channels::mono, irregularBlocks, Input::noise, Change::newSampleRate, 0.25, 3.0, true },
        { "StereoNewSettingsJustBeforeNewSampleRate", 48000.0, Channels::stereo, irregularBlocks, Input::noise, Change::newSettingsThenSampleRate, 0.25, 3.0, true },
        { "StereoEveryKindOfChange", 48000.0, Channels::stereo, irregularBlocks, Input::noise, Change::anyOfThese, 0.02, 6.0, true },
        { "MonoAndStereoEveryKindOfChange", 96000.0, Channels::alternating, irregularBlocks, Input::impulses, Change::anyOfThese, 0.02, 4.0, true },

        { "StereoSixtySecondsOfImpulses", 48000.0, Channels::stereo, blocksOf512, Input::impulses, Change::none, 0.0, 60.0, true },
        { "MonoSixtySecondsLoudThenSilence", 44100.0, Channels::mono, irregularBlocks, Input::loudThenSilence, Change::none, 0.0, 60.0, true },
        { "StereoLoudThenSilenceToTheLastBit", 48000.0, Channels::stereo, irregularBlocks, Input::loudThenSilence, Change::newSettings, 2.0, 30.0, true },
        { "StereoLoudThenSilenceWithoutFlushToZero", 48000.0, Channels::stereo, irregularBlocks, Input::loudThenSilence, Change::none, 0.0, 20.0, false },
        { "StereoVeryLoudNoise", 48000.0, Channels::stereo, irregularBlocks, Input::veryLoud, Change::newSettings, 0.1, 2.0, true },
        { "StereoVeryQuietNoise", 48000.0, Channels::stereo, irregularBlocks, Input::veryQuiet, Change::newSettings, 0.1, 2.0, true },
        { "StereoDenormalInputWithoutFlushToZero", 48000.0, Channels::stereo, irregularBlocks, Input::denormal, Change::newSettings, 0.1, 2.0, false },
        { "MonoDenormalInputWithoutFlushToZero", 48000.0, Channels::mono, irregularBlocks, Input::denormal, Change::newSettings, 0.1, 2.0, false },
    };

    /** A setting from 0 to 1, at either end often enough that the extremes are covered. */
    float anySetting (juce::Random& random)
    {
        // nextInt(6) gives 0 to 5, so 0 and 1 each come up one time in six, and a uniform value
        // four times in six.
        switch (random.nextInt (6))
        {
            case 0: return 0.0f;
            case 1: return 1.0f;
            default: return random.nextFloat();
        }
    }

    ReverbCore::Parameters anySettings (juce::Random& random)
    {
        ReverbCore::Parameters p;
        p.roomSize = anySetting (random);
        p.damping = anySetting (random);
        p.wetLevel = anySetting (random);
        p.dryLevel = anySetting (random);
        p.width = anySetting (random);
        // Three of the six entries are 0, and the in-between values 0.25 and 0.5 sit alongside 1.
        const float freezeModes[] = { 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 1.0f };
        p.freezeMode = freezeModes[random.nextInt (6)];
        return p;
    }

    /** Runs the framework's reverb and the core through one case and compares every sample. */
    class SideBySide
    {
    public:
        // Seeding from the case name's hash makes each case reproducible yet different from the
        // others.
        explicit SideBySide (const SideBySideCase& c) : test (c),
                                                        random (juce::String (c.name).hashCode64()) {}

        void run()
        {
            // The denormal guard exists only when the case asks for it, and lasts for the whole
            // run.
            std::optional<juce::ScopedNoDenormals> flushDenormals;

            if (test.flushDenormals)
                flushDenormals.emplace();

            sampleRate = test.sampleRate;
            reference.setSampleRate (sampleRate);
            core.setSampleRate (sampleRate);
            apply (anySettings (random));   // the first block glides from the default settings

            const auto total = (juce::int64) (test.seconds * test.sampleRate);
            // Clamped to at least one sample so that nextChange keeps moving forward.
            const auto changeEvery = juce::jmax ((juce::int64) 1, (juce::int64) (test.changeEverySeconds * test.sampleRate));
            auto nextChange = changeEvery;
            size_t blockNumber = 0;

            for (juce::int64 position = 0; position < total; ++blockNumber)
            {
                // Changes happen only at block starts, and at most one per block. With large
                // blocks, changes can therefore fall behind their nominal times.
                if (test.change != Change::none && position >= nextChange)
                {
                    makeChange (test.change);
                    nextChange += changeEvery;
                }

                // The last block is cut to what remains. For example, 2.0 s at 8 kHz is 16000
                // samples in total.
                const auto blockSize = (int) juce::jmin ((juce::int64) test.blockSizes[blockNumber % test.blockSizes.size()],
                                                         total - position);
                const bool mono = test.channels == Channels::mono
                    || (test.channels == Channels::alternating && blockNumber % 2 == 1);

                // Stops at the first mismatching block, so each case reports a single failure.
                if (! processAndCompare (position, blockSize, mono))
                    return;

                position += blockSize;
            }
        }

    private:
        // Both receive the same parameters so their states stay in step.
        void apply (const ReverbCore::Parameters& p)
        {
            reference.setParameters (p);
            core.setParameters (p);
        }

        void makeChange (Change change)
        {
            switch (change)
            {
                case Change::none:
                    break;

                case Change::newSettings:
                    apply (anySettings (random));
                    break;

                case Change::freezeOnAndOff:
                {
                    // Reads the current settings and toggles freeze: a mode of 0.5 or more becomes
                    // 0, and anything lower becomes 1.
                    auto p = core.getParameters();
                    p.freezeMode = p.freezeMode >= 0.5f ? 0.0f : 1.0f;
                    apply (p);
                    break;
                }

                case Change::reset:
                    reference.reset();
                    core.reset();
                    break;

                case Change::newSampleRate:
                {
                    // Includes the rate already in use: the lines keep their size but are cleared.
                    const double rates[] = { 22050.0, 48000.0, 48000.0, 96000.0, 44100.0, 11025.0 };
                    // 48000 appears twice, so it is drawn one time in three.
                    sampleRate = rates[random.nextInt (6)];
                    reference.setSampleRate (sampleRate);
                    core.setSampleRate (sampleRate);
                    break;
                }

                case Change::newSettingsThenSampleRate:
                    // The new rate ends the glide: the settings apply at once.
                    makeChange (Change::newSettings);
                    makeChange (Change::newSampleRate);
                    break;

                case Change::anyOfThese:
                {
                    // newSettings is listed twice, so it is drawn one time in three.
                    const Change kinds[] = { Change::newSettings, Change::newSettings, Change::freezeOnAndOff,
                                             Change::reset, Change::newSampleRate, Change::newSettingsThenSampleRate };
                    makeChange (kinds[random.nextInt (6)]);
                    break;
                }
            }
        }

        float nextInputSample (juce::int64 position, int channel)
        {
            // Noise is drawn for every sample and channel, even when the input kind ignores it.
            const float noise = random.nextFloat() * 2.0f - 1.0f;

            switch (test.input)
            {
                case Input::noise: return noise * 0.5f;
                // The left channel gets 1 at multiples of 7919. The right channel gets 1 - 1.7 =
                // -0.7 at multiples of 8932.
                case Input::impulses: return position % (7919 + channel * 1013) == 0 ? 1.0f - 1.7f * (float) channel : 0.0f;
                // Full-scale noise for the first second, then silence for the rest, so the tail
                // decays toward zero.
                case Input::loudThenSilence: return position < (juce::int64) test.sampleRate ? noise : 0.0f;
                case Input::veryLoud: return noise * 1.0e4f;
                case Input::veryQuiet: return noise * 1.0e-30f;
                // Scaled to about the smallest normal float, so many samples come out denormal.
                case Input::denormal: return noise * 1.0e-38f;
            }

            return 0.0f;
        }

        bool processAndCompare (juce::int64 position, int blockSize, bool mono)
        {
            for (auto& channel : expected)
                channel.resize ((size_t) blockSize);

            for (auto& channel : actual)
                channel.resize ((size_t) blockSize);

            // Both sides get identical input on both channels. A mono block processes only channel
            // 0 and leaves channel 1 to be compared as it was.
            for (int i = 0; i < blockSize; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    expected[(size_t) ch][(size_t) i] = actual[(size_t) ch][(size_t) i] = nextInputSample (position + i, ch);

            if (mono)
            {
                reference.processMono (expected[0].data(), blockSize);
                core.processMono (actual[0].data(), blockSize);
            }
            else
            {
                reference.processStereo (expected[0].data(), expected[1].data(), blockSize);
                core.processStereo (actual[0].data(), actual[1].data(), blockSize);
            }

            for (size_t ch = 0; ch < 2; ++ch)
            {
                // memcmp compares bits, so +0 against -0 counts as a difference where == would
                // not.
                if (std::memcmp (expected[ch].data(), actual[ch].data(), (size_t) blockSize * sizeof (float)) == 0)
                    continue;

                size_t i = 0;

                // Finds the first differing sample. The whole-block comparison above has already
                // shown that one exists, so this loop stops inside the block.
                while (std::memcmp (&expected[ch][i], &actual[ch][i], sizeof (float)) == 0)
                    ++i;

                ADD_FAILURE() << "first difference at sample " << position + (juce::int64) i << " of channel " << ch
                              << " (" << (mono ? "mono" : "stereo") << " block of " << blockSize << " at " << sampleRate
                              << " Hz): the framework gives " << expected[ch][i] << ", the core " << actual[ch][i];
                return false;
            }

            return true;
        }

        const SideBySideCase& test;
        juce::Random random;
        double sampleRate = 0.0;
        juce::Reverb reference;
        ReverbCore core;
        // expected holds the reference's output and actual holds the core's, one vector per
        // channel, reused and resized for each block.
        std::vector<float> expected[2], actual[2];
    };

    class ReverbCoreSideBySide : public ::testing::TestWithParam<SideBySideCase>
    {
    };

}

TEST_P (ReverbCoreSideBySide, EverySampleMatchesTheFrameworksReverbBitForBit)
{
    // Builds a fresh SideBySide for the case and runs it to the end or to the first mismatch.
    SideBySide (GetParam()).run();
}

// The empty prefix leaves instance names to CaseName.
INSTANTIATE_TEST_SUITE_P (, ReverbCoreSideBySide, ::testing::ValuesIn (sideBySideCases), testing_support::CaseName());

TEST (ReverbCore, StartsWithTheFrameworksDefaultsAt44k1)
{
    // Neither is prepared: both run on what their constructors set up.
    juce::Reverb reference;
    ReverbCore core;
    // A fixed seed gives the same 44100 samples per channel on every run, each between -0.5 and
    // 0.5.
    juce::Random random (7);
    std::vector<float> expected[2], actual[2];

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < 44100; ++i)
            expected[ch].push_back (random.nextFloat() - 0.5f);

        actual[ch] = expected[ch];
    }

    reference.processStereo (expected[0].data(), expected[1].data(), 44100);
    core.processStereo (actual[0].data(), actual[1].data(), 44100);

    // The whole second must match bitwise on each channel.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (expected[ch].data(), actual[ch].data(), 44100 * sizeof (float)), 0) << ch;
}
