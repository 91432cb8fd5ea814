#include "CaseName.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/ParameterTable.h"
#include "ClickMeter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace testing_support;

/*  Every knob and switch moves without a click (ClickMeter): from one base setting with every
    switch off, each control sweeps, toggles or jumps at each host block size. With nothing
    moving the measure is about -130 dB. */
namespace
{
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

    ClickRun runOf (const MotionCase& c)
    {
        ClickRun run;
        run.base = startSettings();
        run.control = c.control;
        run.motion = c.motion;
        run.hostBlock = c.hostBlock;
        return run;
    }

    /** The loudest the case may measure: -60 dB, or for Reverse its own level while on and
        held there (its pieces meet at every block boundary), plus the allowance. */
    float ceilingFor (const MotionCase& c)
    {
        if (juce::String (ParameterTable::entries[(size_t) c.control].id) != ParamID::reverseReverb)
            return loudestClickDb;

        auto held = runOf (c);
        held.base = settingsAtEnd (held, true);
        held.motion = Motion::still;
        return juce::jmax (loudestClickDb, worstClickDb (held) + aboveItsOwnSoundDb);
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
    const float db = worstClickDb (runOf (c));
    const auto column = c.motion == Motion::jump ? std::string ("jump") : std::to_string (c.hostBlock);
    results()[c.control][column] = db;
    RecordProperty ("worstWindowDb", std::to_string (db));
    EXPECT_LE (db, ceilingFor (c)) << ::testing::PrintToString (c);
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorMotion, ::testing::ValuesIn (allCases()), CaseName());
