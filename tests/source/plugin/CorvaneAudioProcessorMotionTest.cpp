#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/ParameterTable.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace testing_support;

/*  Every knob and switch moves without a click. A steady 440 Hz sine goes through a settled
    processor while one control moves; a click is energy far above the sine, so the output is
    measured above 5 kHz (four cascaded second-order high-passes), and the worst 10 ms window
    of that, relative to the output's mean level, must stay at or below -60 dB. With nothing
    moving it is about -130 dB. */
namespace
{
    constexpr double rate = 48000.0;
    constexpr double settleSeconds = 4.0;
    constexpr double moveSeconds = 4.0;
    constexpr double switchToggleSeconds = 0.25;
    constexpr double measureCorner = 5000.0;
    constexpr double windowSeconds = 0.01;
    constexpr float loudestClickDb = -60.0f;

    /** Reverse plays every block backwards, so its own output jumps at every block boundary
        and measures about -30 dB at 32 frames and -39 dB at 2048 while it is simply on: that is
        the mode's sound, which held settings keep. Toggling it may add no more than this to
        its own level. */
    constexpr float reverseAboveItsOwnSoundDb = 2.0f;

    /** How the host moves the control: a sweep end to end and back with one new value per
        block (a switch toggles every 0.25 s), or a jump to the other end and back in one block. */
    enum class Motion
    {
        sweep,
        jump,
        heldAtTheOtherEnd   ///< no motion: the control waits at the far end all along
    };

    struct MotionCase
    {
        int control;   ///< index into ParameterTable::entries
        int hostBlock;
        Motion motion;
    };

    void PrintTo (const MotionCase& c, std::ostream* os)
    {
        *os << ParameterTable::entries[(size_t) c.control].name << " ";

        if (c.motion == Motion::jump)
            *os << "jump";
        else
            *os << c.hostBlock << " frames";
    }

    constexpr int hostBlocks[] = { 32, 256, 2048 };
    constexpr int jumpBlock = 256;

    std::vector<MotionCase> allCases()
    {
        std::vector<MotionCase> cases;

        for (int control = 0; control < ParameterTable::size; ++control)
        {
            for (int block : hostBlocks)
                cases.push_back ({ control, block, Motion::sweep });

            cases.push_back ({ control, jumpBlock, Motion::jump });
        }

        return cases;
    }

    /** Where every control rests, all switches off. */
    std::map<juce::String, float> startSettings()
    {
        return { { ParamID::roomSize, 0.6f }, { ParamID::damping, 0.4f }, { ParamID::wetLevel, 0.4f }, { ParamID::width, 1.0f }, { ParamID::veltEffect, 0.0f }, { ParamID::veltSpeed, 2.5f }, { ParamID::ghostMode, 0.0f }, { ParamID::phantomMode, 0.0f }, { ParamID::preDelay, 20.0f }, { ParamID::highCut, 12000.0f }, { ParamID::lowCut, 80.0f }, { ParamID::widthMod, 0.0f }, { ParamID::reverseReverb, 0.0f }, { ParamID::freeze, 0.0f } };
    }

    /** The normalised value the control starts from: the high cut from its open end, every
        other control from its bottom. */
    float firstEnd (const ParameterTable::Entry& control)
    {
        return juce::String (control.id) == ParamID::highCut ? 1.0f : 0.0f;
    }

    /** Where the control is (0 at its first end, 1 at the other) at `t` seconds into the move. */
    float positionAt (const ParameterTable::Entry& control, Motion motion, double t)
    {
        if (motion == Motion::heldAtTheOtherEnd)
            return 1.0f;

        if (motion == Motion::jump)
            return t >= 1.0 && t < 3.0 ? 1.0f : 0.0f;

        if (control.isSwitch())
            return ((int) (t / switchToggleSeconds)) % 2 == 0 ? 1.0f : 0.0f;

        const double half = moveSeconds / 2.0;
        return (float) (t < half ? t / half : 2.0 - t / half);
    }

    /** A second-order Butterworth high-pass in double precision, for the measurement only. */
    struct HighPass
    {
        explicit HighPass (double corner)
        {
            const double w = juce::MathConstants<double>::twoPi * corner / rate;
            const double alpha = std::sin (w) / std::sqrt (2.0);
            const double c = std::cos (w);
            const double a0 = 1.0 + alpha;
            b0 = b2 = (1.0 + c) / 2.0 / a0;
            b1 = -(1.0 + c) / a0;
            a1 = -2.0 * c / a0;
            a2 = (1.0 - alpha) / a0;
        }

        double process (double x)
        {
            const double y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            return y;
        }

        double b0, b1, b2, a1, a2, s1 = 0.0, s2 = 0.0;
    };

    /** The worst 10 ms window's energy above 5 kHz from `from` on, in dB relative to the mean
        level of the output over the same stretch, both channels together. */
    float worstWindowDb (const juce::AudioBuffer<float>& out, int from)
    {
        const int n = out.getNumSamples();
        const int window = (int) (rate * windowSeconds);
        std::vector<double> highEnergy ((size_t) n, 0.0);
        double meanSquare = 0.0;

        for (int ch = 0; ch < out.getNumChannels(); ++ch)
        {
            std::vector<HighPass> cascade (4, HighPass (measureCorner));
            const float* x = out.getReadPointer (ch);

            for (int i = 0; i < n; ++i)
            {
                double y = x[i];

                for (auto& section : cascade)
                    y = section.process (y);

                highEnergy[(size_t) i] += y * y;

                if (i >= from)
                    meanSquare += (double) x[i] * x[i];
            }
        }

        meanSquare /= (double) (n - from);
        double sum = 0.0, worst = 0.0;

        for (int i = from; i < n; ++i)
        {
            sum += highEnergy[(size_t) i];

            if (i - from >= window)
                sum -= highEnergy[(size_t) (i - window)];

            if (i - from >= window - 1)
                worst = std::max (worst, sum / window);
        }

        return (float) (10.0 * std::log10 (std::max (worst, 1.0e-30) / meanSquare));
    }

    /** Runs the sine through a settled processor while the case's control moves; returns the
        worst click in dB. */
    float measure (const MotionCase& c)
    {
        const auto& control = ParameterTable::entries[(size_t) c.control];
        CorvaneAudioProcessor processor;
        applySettings (processor, startSettings());
        auto* parameter = processor.apvts.getParameter (control.id);
        const float first = firstEnd (control);
        parameter->setValueNotifyingHost (c.motion == Motion::heldAtTheOtherEnd ? 1.0f - first : first);
        prepareStereo (processor, rate, c.hostBlock);

        const int settle = (int) (rate * settleSeconds);
        const int total = settle + (int) (rate * moveSeconds);
        juce::AudioBuffer<float> out (2, total);

        for (int i = 0; i < total; ++i)
        {
            const float s = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate);
            out.setSample (0, i, s);
            out.setSample (1, i, s);
        }

        juce::MidiBuffer midi;

        for (int start = 0; start < total; start += c.hostBlock)
        {
            if (start >= settle)
            {
                const float position = positionAt (control, c.motion, (start - settle) / rate);
                parameter->setValueNotifyingHost (std::abs (first - position));
            }

            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, start, juce::jmin (c.hostBlock, total - start));
            processor.processBlock (view, midi);
        }

        return worstWindowDb (out, settle);
    }

    /** The loudest the case may measure: -60 dB, or for Reverse its own level while on and
        held there, plus the allowance. */
    float ceilingFor (const MotionCase& c)
    {
        if (juce::String (ParameterTable::entries[(size_t) c.control].id) != ParamID::reverseReverb)
            return loudestClickDb;

        return juce::jmax (loudestClickDb, measure ({ c.control, c.hostBlock, Motion::heldAtTheOtherEnd }) + reverseAboveItsOwnSoundDb);
    }

    class CorvaneAudioProcessorMotion : public ::testing::TestWithParam<MotionCase>
    {
    public:
        /** The table of every case run, one row per control, for the record. */
        static void TearDownTestSuite()
        {
            std::printf ("\nWorst 10 ms window above 5 kHz, dB relative to the output's mean level\n");
            std::printf ("%-16s %8s %8s %8s %8s\n", "control", "32", "256", "2048", "jump");

            for (const auto& [control, row] : results())
            {
                std::printf ("%-16s", ParameterTable::entries[(size_t) control].name);

                for (const auto& column : { "32", "256", "2048", "jump" })
                {
                    const auto found = row.find (column);

                    if (found != row.end())
                        std::printf (" %8.1f", (double) found->second);
                    else
                        std::printf (" %8s", "-");
                }

                std::printf ("\n");
            }
        }

        static std::map<int, std::map<std::string, float>>& results()
        {
            static std::map<int, std::map<std::string, float>> table;
            return table;
        }
    };
}

TEST_P (CorvaneAudioProcessorMotion, MovesWithoutAClick)
{
    const auto& c = GetParam();
    const float db = measure (c);
    const auto column = c.motion == Motion::jump ? std::string ("jump") : std::to_string (c.hostBlock);
    results()[c.control][column] = db;
    RecordProperty ("worstWindowDb", std::to_string (db));
    EXPECT_LE (db, ceilingFor (c)) << ::testing::PrintToString (c);
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorMotion, ::testing::ValuesIn (allCases()), CaseName());
