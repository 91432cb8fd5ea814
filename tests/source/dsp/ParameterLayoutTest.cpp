/*
 * Tests the plug-in's parameters as a host sees them. expectedParameters lists each parameter's
 * id, name, range, step, default and switch flag in host order. The first test walks the
 * processor's parameter list against that table and against kPresetParamIDs. The second test sets
 * normalised values through the host path and reads back the raw value in real units. The third
 * test checks the on threshold for switches.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
    // One table row. A step of 0 marks a continuous range. The step is compared only for
    // parameters that are not switches.
    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        float min, max, step, defaultValue;
        bool isSwitch;
    };

    const ExpectedParameter expectedParameters[] = {
        { "roomSize", "Room Size", 0.0f, 1.0f, 0.01f, 0.5f, false },
        { "damping", "Damping", 0.0f, 1.0f, 0.01f, 0.5f, false },
        { "wetLevel", "Wet Level", 0.0f, 1.0f, 0.01f, 0.33f, false },
        { "width", "Width", 0.0f, 1.0f, 0.01f, 1.0f, false },
        { "veltEffect", "Velt Effect", 0.0f, 1.0f, 0.01f, 0.0f, false },
        { "veltSpeed", "Velt Speed", 0.5f, 8.0f, 0.0f, 2.5f, false },
        { "ghostMode", "Ghost Mode", 0.0f, 1.0f, 1.0f, 0.0f, true },
        { "phantomMode", "Phantom Mode", 0.0f, 1.0f, 1.0f, 0.0f, true },
        { "preDelay", "Pre Delay", 0.0f, 100.0f, 0.0f, 0.0f, false },
        { "highCut", "High Cut", 1000.0f, 20000.0f, 0.0f, 20000.0f, false },
        { "lowCut", "Low Cut", 20.0f, 1000.0f, 0.0f, 20.0f, false },
        { "widthMod", "Width Mod", 0.0f, 1.0f, 0.0f, 0.0f, false },
        { "reverseReverb", "Reverse Reverb", 0.0f, 1.0f, 1.0f, 0.0f, true },
        { "freeze", "Freeze", 0.0f, 1.0f, 1.0f, 0.0f, true },
    };

    juce::RangedAudioParameter& param (CorvaneAudioProcessor& p, const char* id)
    {
        return *p.apvts.getParameter (id);
    }

    // Sets a normalised 0–1 value the way a host does, then returns the raw value in real units.
    // This exposes the range mapping and any snapping.
    float valueAfterHostSets (CorvaneAudioProcessor& p, const char* id, float normalised)
    {
        param (p, id).setValueNotifyingHost (normalised);
        return p.apvts.getRawParameterValue (id)->load();
    }
}

TEST (ParameterLayout, HostSeesFourteenParametersInTableOrder)
{
    CorvaneAudioProcessor processor;
    const auto& params = processor.getParameters();
    // The count must match before the loop indexes the table with the host's indices.
    ASSERT_EQ (params.size(), (int) std::size (expectedParameters));

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& e = expectedParameters[i];
        SCOPED_TRACE (e.id);
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        // Stops this parameter's checks before a failed cast would be dereferenced.
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->paramID, e.id);
        EXPECT_EQ (p->getName (64), e.name);
        EXPECT_EQ (p->getVersionHint(), 0);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        // The preset id list must follow the same order as the host list.
        EXPECT_EQ (juce::String (kPresetParamIDs[(size_t) i]), e.id);
        EXPECT_EQ (ParameterLayout::isSwitch (e.id), e.isSwitch);
        // Switches must be AudioParameterBool, and every other parameter must not be.
        EXPECT_EQ (e.isSwitch, dynamic_cast<juce::AudioParameterBool*> (p) != nullptr);

        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.min);
        EXPECT_FLOAT_EQ (range.end, e.max);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        if (! e.isSwitch)
        {
            EXPECT_FLOAT_EQ (range.interval, e.step);
        }
        // The default is held normalised; converting it back must give the real-unit default, such
        // as 20000 for highCut.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), e.defaultValue);
    }
}

TEST (ParameterLayout, HostValuesMapLinearlyOntoRealUnits)
{
    struct Case
    {
        const char* id;
        float normalised;
        float expected;
    };
    // Mappings are linear: veltSpeed 0.5 gives 0.5 + 0.5·(8 - 0.5) = 4.25. roomSize 0.333 gives
    // 0.333, which snaps to the 0.01 grid as 0.33. preDelay 0.333 gives 33.3 unchanged. Switches
    // round, so 0.4 becomes 0 and 0.6 becomes 1.
    const Case cases[] = {
        { "veltSpeed", 0.0f, 0.5f }, { "veltSpeed", 1.0f, 8.0f }, { "veltSpeed", 0.5f, 4.25f }, { "highCut", 0.0f, 1000.0f }, { "lowCut", 1.0f, 1000.0f }, { "ghostMode", 0.4f, 0.0f }, { "ghostMode", 0.6f, 1.0f }, { "freeze", 0.6f, 1.0f }, { "roomSize", 0.333f, 0.33f },   // stepped parameters snap to 0.01
        { "preDelay", 0.333f, 33.3f },   // continuous ones do not
    };

    CorvaneAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " @ " + juce::String (c.normalised));
        EXPECT_NEAR (valueAfterHostSets (processor, c.id, c.normalised), c.expected, 1.0e-4f);
    }
}

TEST (ParameterLayout, SwitchCountsAsOnOnlyAboveOneHalf)
{
    // Exactly one half counts as off; only values above it count as on.
    EXPECT_FALSE (ParameterLayout::isOn (0.5f));
    EXPECT_TRUE (ParameterLayout::isOn (0.51f));
    EXPECT_FALSE (ParameterLayout::isOn (0.0f));
}
