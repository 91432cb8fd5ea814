/*
 * Checks the static factory preset table against the processor's parameter layout. It checks that
 * categories come in fixed index blocks and that names are unique. It checks that every value lies
 * inside its parameter's range, with switches fully off or on, and that the first entry equals
 * each parameter's declared default. It also checks that chosen entries sit exactly on range
 * edges. Table values are in plain units, so defaults are converted out of the normalised form
 * before comparing.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
    // getDefaultValue is normalised 0 to 1, while the table stores plain values, so the default is
    // mapped back through the parameter's range.
    float plainDefault (const juce::RangedAudioParameter& p)
    {
        return p.convertFrom0to1 (p.getDefaultValue());
    }

    // Finds the table column of a parameter ID by string compare; an ID not in kPresetParamIDs
    // yields kPresetParamIDs.size(), one past the last column.
    size_t columnOf (const char* id)
    {
        for (size_t i = 0; i < kPresetParamIDs.size(); ++i)
            if (std::strcmp (kPresetParamIDs[i], id) == 0)
                return i;

        return kPresetParamIDs.size();
    }
}

TEST (FactoryPresets, CategoriesAreContiguousBlocksInBrowserOrder)
{
    struct Block
    {
        const char* category;
        int first;
        int last;
    };
    // Bounds are inclusive, so the four blocks cover indices 0 to 27, which is 28 entries in all.
    const Block blocks[] = { { "REVERB", 0, 5 }, { "VELT", 6, 11 }, { "ATMOSPHERE", 12, 17 }, { "SPECIAL", 18, 27 } };

    for (const auto& block : blocks)
        for (int i = block.first; i <= block.last; ++i)
            EXPECT_STREQ (kFactoryPresets[(size_t) i].category, block.category) << kFactoryPresets[(size_t) i].name;
}

TEST (FactoryPresets, NamesAreUnique)
{
    std::set<std::string> names;

    for (const auto& entry : kFactoryPresets)
        EXPECT_TRUE (names.insert (entry.name).second) << entry.name;
}

TEST (FactoryPresets, EveryValueIsALegalValueOfItsParameter)
{
    CorvaneAudioProcessor processor;

    for (const auto& entry : kFactoryPresets)
    {
        for (size_t i = 0; i < kPresetParamIDs.size(); ++i)
        {
            SCOPED_TRACE (std::string (entry.name) + " / " + kPresetParamIDs[i]);
            const float value = entry.values[i];
            // The normalisable range is in plain units, the same units the table values use.
            const auto& range = processor.apvts.getParameter (kPresetParamIDs[i])->getNormalisableRange();

            EXPECT_GE (value, range.start);
            EXPECT_LE (value, range.end);

            if (ParameterLayout::isSwitch (kPresetParamIDs[i]))
            {
                // Inside the range checked above, this leaves exactly off or on (and reads
                // without comparing floats for equality, which -Wfloat-equal refuses).
                EXPECT_TRUE (value <= 0.0f || value >= 1.0f) << value;
            }
        }
    }
}

TEST (FactoryPresets, FirstEntryHoldsTheDeclaredDefaults)
{
    CorvaneAudioProcessor processor;
    const auto& darkRoom = kFactoryPresets.front();
    EXPECT_STREQ (darkRoom.name, "Dark Room");

    for (size_t i = 0; i < kPresetParamIDs.size(); ++i)
        EXPECT_FLOAT_EQ (darkRoom.values[i], plainDefault (*processor.apvts.getParameter (kPresetParamIDs[i])))
            << kPresetParamIDs[i];
}

TEST (FactoryPresets, ExtremeEntriesReachTheEdgesOfTheirRanges)
{
    struct Case
    {
        int entry;
        const char* name;
        const char* id;
        float value;
    };
    const Case cases[] = {
        { 24, "Neon Labyrinth", ParamID::veltSpeed, 6.0f },
        { 15, "Deep Space", ParamID::preDelay, 80.0f },
        { 14, "Telephone Booth", ParamID::lowCut, 400.0f },
        { 14, "Telephone Booth", ParamID::highCut, 4000.0f },
        { 27, "Void Walker", ParamID::roomSize, 0.99f },
    };

    for (const auto& c : cases)
    {
        const auto& entry = kFactoryPresets[(size_t) c.entry];
        EXPECT_STREQ (entry.name, c.name);
        // Exact float equality, so the table must hold these literals themselves, such as 80 for
        // preDelay, not values computed near them.
        EXPECT_EQ (entry.values[columnOf (c.id)], c.value) << c.name << " / " << c.id;
    }
}
