#include "CaseName.h"
#include "ClickMeter.h"
#include "dsp/ParameterTable.h"
#include "presets/FactoryPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace testing_support;

/*  Every control moves without a click from every factory preset, and from a few random
    settings, not only from the one base setting of CorvaneAudioProcessorMotion: the modes and
    the warble change what a move does. Each base and control is measured in one way of moving
    (ClickMeter), and the ways go round so that every control meets every rate, block size and
    jump over the presets. Run directly, the program prints the worst cases. */
namespace
{
    struct HostCase
    {
        Motion motion;
        double rate;
        int hostBlock;
    };

    constexpr HostCase hostCases[] = {
        { Motion::sweep, 48000.0, 256 },
        { Motion::sweep, 44100.0, 2048 },
        { Motion::sweep, 96000.0, 32 },
        { Motion::jump, 48000.0, 256 },
        { Motion::sweep, 44100.0, 32 },
        { Motion::sweep, 96000.0, 2048 },
    };

    constexpr int numRandomSettings = 4;

    struct PresetMotionCase
    {
        int base;   ///< a factory preset, or from kNumFactoryPresets on a random setting
        int control;   ///< index into ParameterTable::entries
        HostCase host;
    };

    std::string baseName (int base)
    {
        if (base < kNumFactoryPresets)
            return kFactoryPresets[(size_t) base].name;

        return "random " + std::to_string (base - kNumFactoryPresets + 1);
    }

    void PrintTo (const PresetMotionCase& c, std::ostream* os)
    {
        *os << baseName (c.base) << " " << ParameterTable::entries[(size_t) c.control].name << " "
            << (c.host.motion == Motion::jump ? "jump " : "") << (int) (c.host.rate / 1000.0) << " kHz "
            << c.host.hostBlock << " frames";
    }

    /** A setting drawn from the seed: knobs anywhere in their range, each switch on one time
        in three. */
    std::map<juce::String, float> randomSetting (int seed)
    {
        juce::Random random (0x5eed + seed);
        std::map<juce::String, float> settings;

        for (const auto& entry : ParameterTable::entries)
        {
            if (entry.isSwitch())
                settings[entry.id] = random.nextInt (3) == 0 ? 1.0f : 0.0f;
            else
                settings[entry.id] = juce::jmap (random.nextFloat(), entry.minimum, entry.maximum);
        }

        return settings;
    }

    std::map<juce::String, float> settingsOf (int base)
    {
        if (base >= kNumFactoryPresets)
            return randomSetting (base - kNumFactoryPresets);

        std::map<juce::String, float> settings;

        for (int i = 0; i < ParameterTable::size; ++i)
            settings[ParameterTable::entries[(size_t) i].id] = kFactoryPresets[(size_t) base].values[(size_t) i];

        return settings;
    }

    std::string describe (const std::map<juce::String, float>& settings)
    {
        std::string text;

        for (const auto& [id, value] : settings)
            text += id.toStdString() + "=" + juce::String (value, 2).toStdString() + " ";

        return text;
    }

    std::vector<PresetMotionCase> allCases()
    {
        std::vector<PresetMotionCase> cases;
        const int numHostCases = (int) std::size (hostCases);

        for (int base = 0; base < kNumFactoryPresets + numRandomSettings; ++base)
            for (int control = 0; control < ParameterTable::size; ++control)
                cases.push_back ({ base, control, hostCases[(base + control) % numHostCases] });

#if VESK_CHECKING_BUILD
        // Under the sanitizers every seventh case: each control still meets several bases.
        std::vector<PresetMotionCase> slice;

        for (size_t i = 0; i < cases.size(); i += 7)
            slice.push_back (cases[i]);

        return slice;
#else
        return cases;
#endif
    }

    ClickRun runOf (const PresetMotionCase& c)
    {
        ClickRun run;
        run.base = settingsOf (c.base);
        run.control = c.control;
        run.motion = c.host.motion;
        run.rate = c.host.rate;
        run.hostBlock = c.host.hostBlock;
        run.settleSeconds = 2.0;
        return run;
    }

    /** -60 dB, or 2 dB above the sound of the settings the control passes through, held
        still, where that is louder: the base, the control at either end and, for a knob, at
        three points between, and the control moved to its other end and held. Reverse is heard as pieces that meet at block boundaries,
        which short blocks make louder, and louder at some settings than at others. The held
        sounds' worst windows are taken relative to the moving run's level, which a switch
        that is off half the time lowers. Measured only for a case over -60 dB. */
    float ceilingFor (const PresetMotionCase& c, double movingLevel)
    {
        const auto& control = ParameterTable::entries[(size_t) c.control];
        auto held = runOf (c);
        held.motion = Motion::still;
        std::vector<std::map<juce::String, float>> stills { held.base, settingsAtEnd (held, false), settingsAtEnd (held, true) };

        if (! control.isSwitch())
        {
            for (float between : { 0.25f, 0.5f, 0.75f })
            {
                auto settings = held.base;
                settings[control.id] = juce::jmap (between, control.minimum, control.maximum);
                stills.push_back (settings);
            }
        }

        double loudest = 0.0;

        for (const auto& settings : stills)
        {
            held.base = settings;
            loudest = std::max (loudest, measureClicks (held).worstWindow);
        }

        auto movedAndHeld = runOf (c);
        movedAndHeld.motion = Motion::movedAndHeld;
        loudest = std::max (loudest, measureClicks (movedAndHeld).worstWindow);

        return std::max (loudestClickDb, ClickMeasure { loudest, 0.0 }.db (movingLevel) + aboveItsOwnSoundDb);
    }

    struct Result
    {
        PresetMotionCase c;
        float db, ceiling;
    };

    class CorvaneAudioProcessorPresetMotion : public ::testing::TestWithParam<PresetMotionCase>
    {
    public:
        /** The loudest case of every base, loudest first. */
        static void TearDownTestSuite()
        {
            auto& all = results();
            std::stable_sort (all.begin(), all.end(), [] (const Result& a, const Result& b) { return a.db - a.ceiling > b.db - b.ceiling; });
            std::vector<int> shown;
            std::printf ("\nWorst control of each base: dB above 5 kHz relative to the output's mean level (ceiling)\n");

            for (const auto& r : all)
            {
                if (std::find (shown.begin(), shown.end(), r.c.base) != shown.end())
                    continue;

                shown.push_back (r.c.base);
                std::printf ("%8.1f (%6.1f)  %s\n", (double) r.db, (double) r.ceiling, ::testing::PrintToString (r.c).c_str());
            }
        }

        static std::vector<Result>& results()
        {
            static std::vector<Result> list;
            return list;
        }
    };
}

TEST_P (CorvaneAudioProcessorPresetMotion, MovesWithoutAClick)
{
    const auto& c = GetParam();
    const auto measure = measureClicks (runOf (c));
    const float db = measure.db();
    const float ceiling = db > loudestClickDb ? ceilingFor (c, measure.meanSquare) : loudestClickDb;
    results().push_back ({ c, db, ceiling });
    EXPECT_LE (db, ceiling) << ::testing::PrintToString (c) << " from " << describe (settingsOf (c.base));
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorPresetMotion, ::testing::ValuesIn (allCases()), CaseName());
