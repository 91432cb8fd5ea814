/*
 * Checks HelpPanel's geometry, its closing by presses beside the box, and its scrolling text. The
 * box stays 500 by 520 and is centred with integer halving, so it can sit partly outside a small
 * window. The title label covers the box's top 40 pixels. The viewport sits 10 pixels in and 48
 * pixels down, at 480 by 460. The content is a text layout sized to the viewport's width minus its
 * scrollbar, and it is rebuilt on resize.
 */
#include "ComponentProbes.h"
#include "editor/HelpPanel.h"

#include <gtest/gtest.h>

namespace
{
    using testing_support::findChild;
    using testing_support::pressAt;

    TEST (HelpPanel, TheBoxKeepsItsSizeAndIsCentredTruncatingTowardZero)
    {
        struct Case
        {
            int width, height;
            juce::Point<int> boxOrigin;
        };

        // Origins are (width minus 500) / 2 and (height minus 520) / 2. For 900 by 560 that gives
        // (200, 20). For 700 by 436 it gives (100, -42). For 801 wide, 301 / 2 gives 150.
        const Case cases[] = {
            { 900, 560, { 200, 20 } },
            { 700, 436, { 100, -42 } },   // Small: the title band lies above the window's top
            { 801, 560, { 150, 20 } },
            { 30, 30, { -235, -245 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
            HelpPanel panel;
            panel.setSize (c.width, c.height);

            EXPECT_EQ (panel.getBox(), juce::Rectangle<int> (c.boxOrigin.x, c.boxOrigin.y, 500, 520));
            EXPECT_EQ (panel.getViewport().getBounds(), juce::Rectangle<int> (c.boxOrigin.x + 10, c.boxOrigin.y + 48, 480, 460));
            ASSERT_NE (findChild<juce::Label> (panel), nullptr);
            EXPECT_EQ (findChild<juce::Label> (panel)->getBounds(), juce::Rectangle<int> (c.boxOrigin.x, c.boxOrigin.y, 500, 40));
        }
    }

    TEST (HelpPanel, AtSmallItStillClosesInTheMarginsBesideTheBox)
    {
        HelpPanel panel;
        panel.setSize (700, 436);
        int closes = 0;
        panel.onClose = [&] { ++closes; };

        // At 700 wide the box spans x 100 to 599, so x 99 and x 600 are just outside it.
        pressAt (panel, { 99, 200 });
        pressAt (panel, { 600, 200 });
        EXPECT_EQ (closes, 2);

        // These points lie inside the box's columns, and at y 0 and y 435 also inside its rows,
        // which run from -42 to 477, so they do not close.
        pressAt (panel, { 100, 0 });
        pressAt (panel, { 599, 435 });
        EXPECT_EQ (closes, 2);
    }

    TEST (HelpPanel, TheTextIsLaidOutToTheViewportWidthAndScrolls)
    {
        HelpPanel panel;
        panel.setSize (900, 560);

        const auto& viewport = panel.getViewport();
        const auto& content = panel.getContent();
        const auto& layout = content.getLayout();

        EXPECT_EQ (viewport.getViewedComponent(), &content);
        EXPECT_EQ (content.getWidth(), 480 - viewport.getScrollBarThickness());
        // The content is the layout's height rounded up plus 20 pixels, and the text is long
        // enough to need the vertical scrollbar.
        EXPECT_EQ (content.getHeight(), (int) std::ceil (layout.getHeight()) + 20);
        EXPECT_GT (content.getHeight(), viewport.getHeight()) << "the help text is meant to scroll";
        EXPECT_TRUE (viewport.isVerticalScrollBarShown());
        EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
        EXPECT_LE (layout.getWidth(), (float) content.getWidth());
    }

    TEST (HelpPanel, TheTextOpensWithASpacerLineThenTheFirstHeader)
    {
        HelpPanel panel;
        panel.setSize (900, 560);
        const auto& layout = panel.getContent().getLayout();
        ASSERT_GE (layout.getNumLines(), 3);

        const auto& spacer = layout.getLine (0);
        const auto& header = layout.getLine (1);
        ASSERT_FALSE (header.runs.isEmpty());

        // The spacer line is shorter than the header line that follows it. The header's first run
        // uses a bold, underlined 13-pixel font in a light grey.
        EXPECT_LT (spacer.ascent + spacer.descent, header.ascent + header.descent);
        const auto headerFont = header.runs.getFirst()->font;
        EXPECT_TRUE (headerFont.isBold());
        EXPECT_TRUE (headerFont.isUnderlined());
        EXPECT_FLOAT_EQ (headerFont.getHeight(), 13.0f);
        EXPECT_EQ (header.runs.getFirst()->colour, juce::Colour (0xffe0e0e0));
    }

    TEST (HelpPanel, ResizingRebuildsTheTextForTheSameWidth)
    {
        HelpPanel panel;
        panel.setSize (900, 560);
        const auto height = panel.getContent().getHeight();

        // The box and viewport keep their size, so the text is laid out at the same width and
        // keeps its height. Only the position moves: the origin (100, -42) plus the offset (10,
        // 48) gives (110, 6).
        panel.setSize (700, 436);
        EXPECT_EQ (panel.getContent().getHeight(), height);
        EXPECT_EQ (panel.getViewport().getBounds().getPosition(), juce::Point<int> (110, 6));
    }
}
