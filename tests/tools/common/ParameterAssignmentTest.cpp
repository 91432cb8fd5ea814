/*
 * Checks the parameter table printed by ParameterAssignment::describeAll: one header plus fourteen
 * rows, with chosen rows compared column by column. Columns are cut at the character positions
 * where the header's NAME, RANGE, UNIT and DEFAULT start, so the test depends on every row being
 * padded to the header's layout.
 */
#include "ParameterAssignment.h"

#include <gtest/gtest.h>

namespace
{
    /** The columns of one line of the parameter list, split where the header's words start. */
    juce::StringArray columnsOf (const juce::String& line, const juce::String& header)
    {
        juce::StringArray columns;
        // The first column runs from 0 to where NAME starts, and the last runs from where DEFAULT
        // starts to the end of the line; each piece is then trimmed of its padding.
        const int starts[] = { 0, header.indexOf ("NAME"), header.indexOf ("RANGE"), header.indexOf ("UNIT"),
                               header.indexOf ("DEFAULT"), line.length() };

        for (size_t i = 0; i + 1 < std::size (starts); ++i)
            columns.add (line.substring (starts[i], starts[i + 1]).trim());

        return columns;
    }
}

TEST (ParameterAssignment, ListsEveryParameterWithItsRangeUnitAndDefault)
{
    const auto lines = juce::StringArray::fromLines (ParameterAssignment::describeAll().trimEnd());
    ASSERT_EQ (lines.size(), 15);   // the header and fourteen rows
    const auto& header = lines[0];

    const juce::StringArray expected[] = {
        { "roomSize", "Room Size", "0 to 1", "1 = 100%", "0.5" },
        { "wetLevel", "Wet Level", "0 to 1", "1 = 100%", "0.33" },
        { "veltSpeed", "Velt Speed", "0.5 to 8", "Hz", "2.5" },
        { "ghostMode", "Ghost Mode", "off/on (0 or 1)", "", "0" },
        { "preDelay", "Pre Delay", "0 to 100", "ms", "0" },
        { "highCut", "High Cut", "1000 to 20000", "Hz", "20000" },
        { "lowCut", "Low Cut", "20 to 1000", "Hz", "20" },
        { "widthMod", "Width Mod", "0 to 1", "1 = 100%", "0" },
        { "freeze", "Freeze", "off/on (0 or 1)", "", "0" },
    };

    for (const auto& row : expected)
    {
        SCOPED_TRACE (row[0]);
        // The id must be followed by a space, so that for instance "width" would not match the
        // widthMod row.
        const auto line = std::find_if (lines.begin() + 1, lines.end(),
                                        [&] (const juce::String& l) { return l.startsWith (row[0] + " "); });
        ASSERT_NE (line, lines.end());
        EXPECT_EQ (columnsOf (*line, header), row);
    }
}
