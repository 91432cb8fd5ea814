/*
 * Checks EditorBackdrop::paint by painting it onto a 900 by 560 ARGB canvas with a 36-pixel header
 * and sampling single pixels. The tests cover three cases. With no art, the body is a flat dark
 * fill. With solid art, the art is stretched to every corner of the body but not drawn into the
 * header. Over white art, the header is still a dark strip that gets darker from top to bottom.
 */
#include "editor/EditorBackdrop.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image paintBackdrop (const juce::Image& background)
    {
        // The canvas starts cleared to transparent, so any sampled colour comes only from what
        // paint drew.
        juce::Image canvas (juce::Image::ARGB, 900, 560, true);
        juce::Graphics g (canvas);
        EditorBackdrop::paint (g, background, 900, 560, 36);
        return canvas;
    }

    // Builds a small, odd-sized image of one colour, so a red pixel at the far corners can only
    // come from stretching the art.
    juce::Image solid (juce::Colour colour)
    {
        juce::Image image (juce::Image::RGB, 30, 12, false);
        image.clear (image.getBounds(), colour);
        return image;
    }
}

TEST (EditorBackdrop, BodyIsAFlatDarkFillWithoutTheArt)
{
    // A default-constructed image stands for "no art".
    const auto canvas = paintBackdrop ({});

    for (const auto& point : { juce::Point<int> (5, 40), juce::Point<int> (450, 300), juce::Point<int> (895, 555) })
        EXPECT_EQ (canvas.getPixelAt (point.x, point.y).getARGB(), 0xff0d0d0du) << point.toString();
}

TEST (EditorBackdrop, ArtIsStretchedOverTheWholeBodyBelowTheHeader)
{
    const auto canvas = paintBackdrop (solid (juce::Colours::red));

    // Row 38 is the first body row just below the 36-pixel header, and row 558 is near the
    // canvas's bottom edge.
    EXPECT_EQ (canvas.getPixelAt (1, 38), juce::Colours::red);
    EXPECT_EQ (canvas.getPixelAt (898, 558), juce::Colours::red);
    EXPECT_NE (canvas.getPixelAt (450, 10), juce::Colours::red);
}

TEST (EditorBackdrop, HeaderIsADarkStripAboveTheBody)
{
    const auto canvas = paintBackdrop (solid (juce::Colours::white));
    const auto top = canvas.getPixelAt (450, 1), bottom = canvas.getPixelAt (450, 34);

    EXPECT_LT (top.getBrightness(), 0.12f);
    EXPECT_LT (bottom.getBrightness(), top.getBrightness());
}
