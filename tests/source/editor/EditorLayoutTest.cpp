/*
 * Pins EditorLayout's scaled geometry at the Small (700), Medium (900) and Large (1200) widths,
 * plus an extra-small width. The header rectangles are run as a named, parameterised suite so a
 * failure names its case. The other tests check the header metrics, section title placement and
 * font heights against their lower limits. Every expectation is an exact integer rectangle or
 * size, so any change in rounding shows up here.
 */
#include "CaseName.h"
#include "editor/EditorLayout.h"

#include <gtest/gtest.h>

namespace
{
    using Header = EditorLayout::HeaderItem;

    // One expected header rectangle for one window size, named for the test output by PrintTo.
    struct HeaderCase
    {
        const char* name;
        int width, height;
        Header item;
        juce::Rectangle<int> expected;
    };

    const HeaderCase headerCases[] {
        { "previousPresetAtMedium", 900, 560, Header::previousPreset, { 225, 6, 36, 24 } },
        { "presetNameAtMedium", 900, 560, Header::presetName, { 261, 6, 198, 24 } },
        { "nextPresetAtMedium", 900, 560, Header::nextPreset, { 459, 6, 36, 24 } },
        { "saveAtMedium", 900, 560, Header::save, { 513, 6, 63, 24 } },
        { "removeAtMedium", 900, 560, Header::remove, { 585, 6, 63, 24 } },
        { "gearAtMedium", 900, 560, Header::gear, { 858, 4, 36, 28 } },
        { "gearAtSmall", 700, 436, Header::gear, { 659, 0, 36, 28 } },
        { "previousPresetAtSmall", 700, 436, Header::previousPreset, { 175, 5, 28, 18 } },
        { "gearAtLarge", 1200, 747, Header::gear, { 1156, 10, 36, 28 } },
    };

    void PrintTo (const HeaderCase& c, std::ostream* os) { *os << c.name; }

    class EditorLayoutHeader : public ::testing::TestWithParam<HeaderCase>
    {
    };
}

TEST_P (EditorLayoutHeader, PlacesThePresetBarAndTheGearButton)
{
    const auto& c = GetParam();
    EXPECT_EQ (EditorLayout (c.width, c.height).header (c.item), c.expected);
}

// The empty prefix leaves the suite named EditorLayoutHeader, and CaseName gives each instance its
// name field.
INSTANTIATE_TEST_SUITE_P (, EditorLayoutHeader, ::testing::ValuesIn (headerCases), testing_support::CaseName());

// The expected header heights are 4% of the width: 36 of 900, 28 of 700, 48 of 1200 and 18 of 450.
// At 450 the pad expected is 4, although scaling 6 by 450/900 would give 3.
TEST (EditorLayout, HeaderMetricsFollowTheWidthButThePadNeverDropsBelowFour)
{
    struct Case
    {
        int width, height, headerHeight, pad, barHeight;
    };

    for (const auto& c : { Case { 900, 560, 36, 6, 24 }, Case { 700, 436, 28, 5, 18 },
                           Case { 1200, 747, 48, 8, 32 }, Case { 450, 280, 18, 4, 10 } })
    {
        const EditorLayout layout (c.width, c.height);
        EXPECT_EQ (layout.getHeaderHeight(), c.headerHeight) << c.width;
        EXPECT_EQ (layout.getPad(), c.pad) << c.width;
        EXPECT_EQ (layout.getBarHeight(), c.barHeight) << c.width;
    }
}

// The expected title is placed from fractions of the width. At 900, left 0.11 gives x 99 and width
// fraction 0.25 gives 225. At 700 the same fractions give 77 and 175, and the title height drops
// from 20 to 16.
TEST (EditorLayout, SectionTitlesSitOneGapAboveTheirKnob)
{
    struct Case
    {
        int width, height;
        float left, widthFraction;
        juce::Rectangle<int> expected;
    };

    for (const auto& c : { Case { 900, 560, 0.11f, 0.25f, { 99, 117, 225, 20 } },
                           Case { 900, 560, 0.53f, 0.2f, { 477, 268, 180, 20 } },
                           Case { 700, 436, 0.11f, 0.25f, { 77, 91, 175, 16 } } })
    {
        const EditorLayout layout (c.width, c.height);
        // The case's left fraction picks the knob: roomSize on the left half, veltEffect on the
        // right.
        const auto knob = c.left < 0.5f ? layout.knob (EditorLayout::Knob::roomSize)
                                        : layout.knob (EditorLayout::Knob::veltEffect);
        EXPECT_EQ (layout.titleAbove (knob, c.left, c.widthFraction), c.expected) << c.width << " " << c.left;
    }
}

// Small scales the title font linearly: 22 times 700/900 is about 17.1. At 300 wide, the scaled
// values would fall under their floors, so the floors of 10 and 9 are returned.
TEST (EditorLayout, FontHeightsScaleWithTheWidthDownToTheirFloors)
{
    const EditorLayout small (700, 436), tiny (300, 187);

    EXPECT_FLOAT_EQ (small.titleFontHeight(), 22.0f * 700.0f / 900.0f);
    EXPECT_FLOAT_EQ (tiny.titleFontHeight(), 10.0f);
    EXPECT_FLOAT_EQ (tiny.captionFontHeight(), 9.0f);
    EXPECT_FLOAT_EQ (tiny.presetNameFontHeight(), 9.0f);
}
