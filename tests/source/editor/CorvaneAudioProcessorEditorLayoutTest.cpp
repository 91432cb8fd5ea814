/*
 * Tests the editor's layout at its three fixed sizes. Each boundsCases entry gives the rectangle,
 * in window coordinates, where a named control or caption must lie at one size index. boundsOf
 * finds the component: captions by member name through a small map, every other name as a
 * parameter ID through OpenEditor::control. It then maps that component's bounds into the editor's
 * coordinates, so nesting inside sub-components does not affect the result. Further tests check
 * the three window sizes, reopening at medium, and scaling of the caption font.
 */
#include "CaseName.h"
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace testing_support;

namespace
{
    struct BoundsCase
    {
        int sizeIndex;
        const char* control;
        juce::Rectangle<int> expected;
    };

    const BoundsCase boundsCases[] {
        { 1, "roomSize", { 41, 145, 81, 81 } },
        { 1, "roomSizeLabel", { 27, 233, 108, 16 } },
        { 1, "veltEffect", { 482, 296, 81, 81 } },
        { 1, "preDelay", { 410, 417, 63, 63 } },
        { 1, "preDelayLabel", { 401, 487, 81, 16 } },
        { 1, "ghostMode", { 770, 241, 99, 34 } },
        { 1, "phantomMode", { 770, 297, 99, 34 } },
        { 1, "reverseReverb", { 770, 353, 99, 34 } },
        { 1, "freeze", { 770, 409, 99, 34 } },
        { 0, "roomSize", { 32, 113, 63, 63 } },
        { 0, "roomSizeLabel", { 21, 182, 84, 12 } },
        { 0, "preDelay", { 319, 325, 49, 49 } },
        { 2, "roomSize", { 54, 193, 108, 108 } },
        { 2, "preDelay", { 546, 556, 84, 84 } },
        { 2, "freeze", { 1026, 546, 132, 45 } },
    };

    /** Where a control (by its parameter ID) or a caption (by its member name) lies in the window. */
    juce::Rectangle<int> boundsOf (OpenEditor& open, const char* name)
    {
        auto& e = *open.editor;
        const std::map<juce::String, juce::Component*> captions {
            { "roomSizeLabel", &e.roomSizeLabel },
            { "preDelayLabel", &e.preDelayLabel },
        };
        const auto caption = captions.find (name);
        // Caption names are looked up first because they are not parameter IDs.
        auto& component = caption != captions.end() ? *caption->second : open.control<juce::Component> (name);
        // Converts the component's own bounds into editor coordinates, so the expected rectangles
        // are positions in the window.
        return e.getLocalArea (&component, component.getLocalBounds());
    }

    void PrintTo (const BoundsCase& c, std::ostream* os)
    {
        *os << c.control << " at " << CorvaneAudioProcessorEditor::editorSizes[(size_t) c.sizeIndex].label;
    }

    class CorvaneAudioProcessorEditorLayoutBounds : public ::testing::TestWithParam<BoundsCase>
    {
    };
}

TEST_P (CorvaneAudioProcessorEditorLayoutBounds, PlacesEachControlProportionallyToTheWindow)
{
    const auto& c = GetParam();
    OpenEditor open;
    // Setting the size first makes the layout for that size current before the bounds are read.
    open.editor->setSizeIndex (c.sizeIndex);
    EXPECT_EQ (boundsOf (open, c.control), c.expected);
}

INSTANTIATE_TEST_SUITE_P (, CorvaneAudioProcessorEditorLayoutBounds, ::testing::ValuesIn (boundsCases), testing_support::CaseName());

TEST (CorvaneAudioProcessorEditorLayout, OpensAtMediumAndOffersThreeFixedSizes)
{
    OpenEditor open;
    EXPECT_EQ (open.editor->getSizeIndex(), 1);
    EXPECT_EQ (open.editor->getBounds(), juce::Rectangle<int> (900, 560));

    // Width and height for size indices 0, 1 and 2.
    const int expected[][2] { { 700, 436 }, { 900, 560 }, { 1200, 747 } };

    for (int i = 0; i < 3; ++i)
    {
        open.editor->setSizeIndex (i);
        EXPECT_EQ (open.editor->getWidth(), expected[i][0]);
        EXPECT_EQ (open.editor->getHeight(), expected[i][1]);
    }
}

TEST (CorvaneAudioProcessorEditorLayout, ANewEditorOpensAtMediumWhateverTheLastOneUsed)
{
    OpenEditor open;
    open.editor->setSizeIndex (2);
    open.closeEditor();

    // The reopened editor is built on the same processor after one that used large.
    CorvaneAudioProcessorEditor reopened (open.processor);
    EXPECT_EQ (reopened.getWidth(), 900);
}

TEST (CorvaneAudioProcessorEditorLayout, CaptionsUseTheSerifScaledWithTheWindow)
{
    OpenEditor open;
    // Caption height scales with window width from 13 at 900: 700 * 13 / 900 is about 10.11 at
    // small, and 1200 * 13 / 900 is about 17.33 at large.
    const float heights[] { 700.0f * 13.0f / 900.0f, 13.0f, 1200.0f * 13.0f / 900.0f };

    for (int i = 0; i < 3; ++i)
    {
        open.editor->setSizeIndex (i);
        const auto font = open.editor->widthModLabel.getFont();
        EXPECT_FLOAT_EQ (font.getHeight(), heights[i]);
        EXPECT_FALSE (font.isBold());
        // Either of two serif typefaces is accepted, and the name is printed if the check fails.
        EXPECT_TRUE (font.getTypefaceName() == "Georgia" || font.getTypefaceName() == "Gelasio") << font.getTypefaceName();
    }
}
