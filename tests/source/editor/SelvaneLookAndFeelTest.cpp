/*
 * Checks how SelvaneLookAndFeel maps knob positions to filmstrip frames, draws knobs, places and
 * draws tooltips, captions mode and text buttons, keeps bold serif type and restyles only the
 * readout label. The drawing tests render into transparent ARGB images through small helpers and
 * then judge the result by pixels. samePixels compares two images pixel by pixel, and
 * brightestPixel finds the lightest pixel. The placement and frame tests are table-driven, and
 * CaseName names each case.
 */
#include "BinaryData.h"
#include "CaseName.h"
#include "editor/EditorFonts.h"
#include "editor/SelvaneLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
    // One frame-lookup case. The expected frames match position × 99 rounded down: 0.5 gives 49.5,
    // so frame 49, and 0.999 gives 98.9, so frame 98. Only 1.0 reaches frame 99, and positions
    // outside 0..1 take the nearest end frame.
    struct FrameCase
    {
        float position;
        int frame;
    };

    // gtest prints a parameter through this overload when a case fails.
    void PrintTo (const FrameCase& c, std::ostream* os) { *os << "position " << c.position << ", frame " << c.frame; }

    class SelvaneLookAndFeelFilmstripFrame : public ::testing::TestWithParam<FrameCase>
    {
    };

    // Gives the tooltip width the look-and-feel is expected to use: the text measured in 12 pt
    // sans, rounded up, plus 16 px. For example, text measuring 150.2 px gives 151 + 16 = 167.
    int tipWidthOf (const juce::String& text)
    {
        return (int) std::ceil (EditorFonts::textWidth (EditorFonts::sans (12.0f), text)) + 16;
    }

    // Narrow enough to fit inside the 900 px areas, so only the narrow-area case clips its width.
    const juce::String shortTip = "Wet Level: reverb mix amount";

    struct TooltipCase
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Point<int> mouse;
        juce::String text;
        // Takes the measured width because the width depends on the font, so each case can state
        // its rectangle in terms of it.
        std::function<juce::Rectangle<int> (int tipWidth)> expected;
    };

    // Every tip is 24 px high and, when it fits, its top sits 30 px above the mouse, as 300 gives
    // 270. Beyond that it is clamped into the area. Mouse y 10 would give -20, so the tip sits at
    // 0. In the offset area, 45 − 30 = 15 lies above the top of 40. In the short area, 270 lies
    // below 100 − 24 = 76. A tip wider than a 120 px area is cut to 120 at x 0.
    const TooltipCase tooltipCases[] {
        { "above the mouse, starting at it", { 0, 0, 900, 560 }, { 200, 300 }, shortTip, [] (int w) { return juce::Rectangle<int> (200, 270, w, 24); } },
        { "near the top, at the top edge", { 0, 0, 900, 560 }, { 200, 10 }, shortTip, [] (int w) { return juce::Rectangle<int> (200, 0, w, 24); } },
        { "near the right edge, ending at it", { 0, 0, 900, 560 }, { 890, 300 }, shortTip, [] (int w) { return juce::Rectangle<int> (900 - w, 270, w, 24); } },
        { "inside an offset area", { 50, 40, 400, 300 }, { 60, 45 }, shortTip, [] (int w) { return juce::Rectangle<int> (60, 40, w, 24); } },
        { "below a short area, at its bottom", { 0, 0, 900, 100 }, { 10, 300 }, shortTip, [] (int w) { return juce::Rectangle<int> (10, 76, w, 24); } },
        { "wider than the area, filling it", { 0, 0, 120, 560 }, { 100, 300 }, shortTip, [] (int) { return juce::Rectangle<int> (0, 270, 120, 24); } },
    };

    void PrintTo (const TooltipCase& c, std::ostream* os) { *os << c.name; }

    class SelvaneLookAndFeelTooltipPlacement : public ::testing::TestWithParam<TooltipCase>
    {
    };

    // The transparent canvas and the 0 to 4.5 rad arc are fixed, so only the position and the size
    // change what is drawn. The plain Slider is there because drawRotarySlider needs one.
    juce::Image drawKnob (float position, int width, int height)
    {
        SelvaneLookAndFeel lookAndFeel;
        juce::Slider slider;
        juce::Image canvas (juce::Image::ARGB, width, height, true);
        juce::Graphics g (canvas);
        lookAndFeel.drawRotarySlider (g, 0, 0, width, height, position, 0.0f, 4.5f, slider);
        return canvas;
    }

    // The strip stacks 100 × 100 frames vertically, so frame n is the square starting at row 100
    // n.
    juce::Image filmstripFrame (int frame)
    {
        const auto strip = juce::ImageCache::getFromMemory (BinaryData::knob_strip_png, BinaryData::knob_strip_pngSize);
        return strip.getClippedImage ({ 0, 100 * frame, 100, 100 });
    }

    // Differing bounds fail at once. Otherwise the loop stops at the first pixel that differs.
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    /** The brightest pixel of an image, by the sum of its colour channels. */
    juce::Colour brightestPixel (const juce::Image& image)
    {
        // Starts as transparent black, so any pixel with a non-zero channel replaces it. An
        // all-black image returns it unchanged, and ties keep the earliest pixel.
        juce::Colour brightest;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (pixel.getRed() + pixel.getGreen() + pixel.getBlue() > brightest.getRed() + brightest.getGreen() + brightest.getBlue())
                    brightest = pixel;
            }

        return brightest;
    }

    // The button and the canvas share one 63 × 24 size, so the caption is laid out in the area it
    // is drawn into.
    juce::Image drawButtonCaption (const char* text, bool isDown)
    {
        SelvaneLookAndFeel lookAndFeel;
        juce::TextButton button (text);
        button.setSize (63, 24);
        juce::Image canvas (juce::Image::ARGB, 63, 24, true);
        juce::Graphics g (canvas);
        lookAndFeel.drawButtonText (g, button, true, isDown);
        return canvas;
    }

    // dontSendNotification sets the toggle state without calling any listener.
    juce::String captionOf (const char* text, bool on)
    {
        juce::ToggleButton button (text);
        button.setToggleState (on, juce::dontSendNotification);
        return SelvaneLookAndFeel::modeButtonCaption (button);
    }
}

TEST_P (SelvaneLookAndFeelFilmstripFrame, CoversEqualSharesOfTheTravelAndShowsTheLastFrameOnlyAtTheMaximum)
{
    EXPECT_EQ (SelvaneLookAndFeel::filmstripFrameFor (GetParam().position), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P (, SelvaneLookAndFeelFilmstripFrame,
                          ::testing::Values (FrameCase { 0.0f, 0 }, FrameCase { 0.5f, 49 }, FrameCase { 0.999f, 98 },
                                             FrameCase { 1.0f, 99 }, FrameCase { -0.3f, 0 }, FrameCase { 1.4f, 99 }),
                          testing_support::CaseName());

// At 100 × 100 the knob must match its frame pixel for pixel, so the frame is drawn at its own
// size.
TEST (SelvaneLookAndFeel, KnobShowsTheFilmstripFrameOfItsPosition)
{
    for (const auto& c : { FrameCase { 0.0f, 0 }, FrameCase { 0.5f, 49 }, FrameCase { 1.0f, 99 } })
        EXPECT_TRUE (samePixels (drawKnob (c.position, 100, 100), filmstripFrame (c.frame))) << c.position;
}

TEST (SelvaneLookAndFeel, KnobFrameIsStretchedToANonSquareAreaNotLetterboxed)
{
    // The samples at x 6 and x 73 lie inside the 10 px bands, since (80 − 60) / 2 = 10.
    const auto knob = drawKnob (0.0f, 80, 60);

    // A letterboxed 60 x 60 frame would leave the left and right ten pixels empty.
    EXPECT_GT (knob.getPixelAt (6, 30).getAlpha(), 0);
    EXPECT_GT (knob.getPixelAt (73, 30).getAlpha(), 0);
}

TEST_P (SelvaneLookAndFeelTooltipPlacement, KeepsTheTipInsideTheEditor)
{
    const auto& c = GetParam();
    SelvaneLookAndFeel lookAndFeel;
    // The expected rectangle uses the same measured width as the look-and-feel, so the test does
    // not depend on the font's exact metrics.
    EXPECT_EQ (lookAndFeel.getTooltipBounds (c.text, c.mouse, c.area), c.expected (tipWidthOf (c.text))) << c.name;
}

INSTANTIATE_TEST_SUITE_P (, SelvaneLookAndFeelTooltipPlacement, ::testing::ValuesIn (tooltipCases), testing_support::CaseName());

// The match ignores case, since "Freeze" also reads FROZEN. The other mode names keep their
// captions even while on.
TEST (SelvaneLookAndFeel, FreezeButtonReadsFrozenOnlyWhileOn)
{
    EXPECT_EQ (captionOf ("FREEZE", true), "FROZEN");
    EXPECT_EQ (captionOf ("FREEZE", false), "FREEZE");
    EXPECT_EQ (captionOf ("Freeze", true), "FROZEN");
    EXPECT_EQ (captionOf ("GHOST", true), "GHOST");
    EXPECT_EQ (captionOf ("REVERSE", true), "REVERSE");
}

TEST (SelvaneLookAndFeel, GeorgiaKeepsItsBoldWhereverItIsDrawn)
{
    SelvaneLookAndFeel lookAndFeel;
    // Built as Georgia asked for bold, as a label would hand it to getTypefaceForFont.
    const auto georgiaBold = EditorFonts::make (EditorFonts::serifFamily, 14.0f, juce::Font::bold);

    EXPECT_EQ (EditorFonts::serif (14.0f, true).getTypefacePtr()->getStyle(), "Bold");
    EXPECT_EQ (EditorFonts::serif (14.0f).getTypefacePtr()->getStyle(), "Regular");
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (georgiaBold)->getStyle(), "Bold");
}

TEST (SelvaneLookAndFeel, OnlyTheReadoutLabelLeavesTheStockLook)
{
    SelvaneLookAndFeel selvane;
    juce::LookAndFeel_V4 stock;

    // The look-and-feel is cleared before returning so the label holds no pointer to it once the
    // snapshot is taken.
    const auto drawWith = [] (juce::LookAndFeel& lookAndFeel, const juce::String& name) {
        juce::Label label (name, "50%");
        label.setSize (60, 20);
        label.setLookAndFeel (&lookAndFeel);
        auto image = label.createComponentSnapshot (label.getLocalBounds());
        label.setLookAndFeel (nullptr);
        return image;
    };

    // A label with any other name must draw exactly as the stock look-and-feel does.
    EXPECT_TRUE (samePixels (drawWith (selvane, "caption"), drawWith (stock, "caption")));

    const auto readout = drawWith (selvane, SelvaneLookAndFeel::readoutName);
    EXPECT_FALSE (samePixels (readout, drawWith (stock, SelvaneLookAndFeel::readoutName)));
    EXPECT_GT (readout.getPixelAt (30, 3).getAlpha(), 0xc0);   // the dark rounded box
}

TEST (SelvaneLookAndFeel, TextButtonCaptionTurnsLightOnlyWhilePressed)
{
    // Pressed, the brightest red reaches at least 0xc0. Released, it stays at 0x30 or below, so
    // the caption is dark.
    EXPECT_GE (brightestPixel (drawButtonCaption ("SAVE", true)).getRed(), 0xc0);
    EXPECT_LE (brightestPixel (drawButtonCaption ("SAVE", false)).getRed(), 0x30);
}

TEST (SelvaneLookAndFeel, TooltipIsARoundedDarkBoxWithTheEditorShowingAtItsCorners)
{
    SelvaneLookAndFeel lookAndFeel;
    juce::Image canvas (juce::Image::ARGB, 200, 24, true);
    juce::Graphics g (canvas);
    lookAndFeel.drawTooltip (g, "Freeze: holds reverb tail indefinitely", 200, 24);

    // The corners stay transparent because the box is rounded.
    EXPECT_EQ (canvas.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (199, 23).getAlpha(), 0);
    // Near the top middle the box is almost opaque and nearly black.
    EXPECT_GE (canvas.getPixelAt (100, 2).getAlpha(), 0xe0);
    EXPECT_LT (canvas.getPixelAt (100, 2).getBrightness(), 0.1f);
    EXPECT_GE (brightestPixel (canvas).getRed(), 0xe0);   // white text
}
