/*
 * Checks the preset label: any mouse press calls its click handler, the shown text adds a marker
 * only while the preset is modified and falls back to a placeholder when there is no name, long
 * names get a smaller fitted font within fixed bounds, and only the marker is painted near white.
 */
#include "editor/EditorFonts.h"
#include "editor/ClickablePresetLabel.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

TEST (ClickablePresetLabel, AnyPressOpensWhateverIsConnected)
{
    ClickablePresetLabel label;
    label.setSize (198, 24);
    int clicks = 0;
    label.onClick = [&] { ++clicks; };

    const juce::ModifierKeys presses[] {
        juce::ModifierKeys::leftButtonModifier,
        juce::ModifierKeys::rightButtonModifier,
        juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier | juce::ModifierKeys::shiftModifier),
        juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier),
    };

    for (const auto& modifiers : presses)
        label.mouseDown (testing_support::mouseEventAt (label, { 10, 10 }, modifiers));

    EXPECT_EQ (clicks, 4);

    // A press with no handler connected is expected to do nothing.
    label.onClick = nullptr;
    label.mouseDown (testing_support::mouseEventAt (label, { 10, 10 }));
}

TEST (ClickablePresetLabel, ShowsTheMarkerOnlyWhileModified)
{
    ClickablePresetLabel label;
    // An empty preset name shows the placeholder.
    EXPECT_EQ (label.displayedText(), "--");

    label.presetName = "Shadow Fall";
    label.modified = true;
    EXPECT_EQ (label.displayedText(), "* Shadow Fall");

    label.modified = false;
    EXPECT_EQ (label.displayedText(), "Shadow Fall");
}

TEST (ClickablePresetLabel, LongNamesGetASmallerFontButNeverBelowTen)
{
    ClickablePresetLabel label;
    label.setSize (198, 24);
    label.font = EditorFonts::make (14.0f);

    struct Case
    {
        juce::String text;
        float lowest, highest;
    };
    // A short name keeps the full 14, a longer one shrinks a little, and a name far too wide stops
    // at the floor of 10.
    const Case cases[] {
        { "Shadow Fall", 14.0f, 14.0f },
        { "* A name that needs a little less room", 10.5f, 13.5f },
        { juce::String::repeatedString ("Very long name ", 8), 10.0f, 10.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto fitted = label.fittedFont (c.text);
        EXPECT_GE (fitted.getHeight(), c.lowest);
        EXPECT_LE (fitted.getHeight(), c.highest);
    }

    EXPECT_FLOAT_EQ (label.font.getHeight(), 14.0f) << "the label's own font is left alone";
}

namespace
{
    /** The brightest red level painted anywhere in the label. */
    int brightestRed (ClickablePresetLabel& label)
    {
        // A transparent ARGB image, so any red found comes from the label's own painting; the
        // Graphics goes out of scope before the pixels are read.
        juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
        {
            juce::Graphics g (image);
            label.paint (g);
        }

        int brightest = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());

        return brightest;
    }
}

TEST (ClickablePresetLabel, OnlyTheMarkerIsDrawnInWhite)
{
    ClickablePresetLabel label;
    label.setSize (198, 24);
    label.font = EditorFonts::make (14.0f);
    label.presetName = "Shadow Fall";

    // The name alone stays at or below 0xe0 in red, while the marker pushes past 0xe8, which tells
    // the two apart.
    EXPECT_LE (brightestRed (label), 0xe0);

    label.modified = true;
    EXPECT_GT (brightestRed (label), 0xe8);

    label.presetName = juce::String::repeatedString ("Very long name ", 8);
    EXPECT_GT (brightestRed (label), 0xe8) << "the marker survives a name that does not fit";
}
