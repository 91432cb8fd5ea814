/*
 * Checks the about panel: where its box, title, view button and text area sit for each view and
 * size, that presses close it when it is too small to hold a box, the wrapping and content of the
 * about text, switching between the about and notices views, and that the notices come whole from
 * the compiled resource in a monospaced font. The helpers find children through the shared
 * component probes and press view buttons by calling their click handler directly.
 */
#include "editor/AboutPanel.h"
#include "ComponentProbes.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
    using testing_support::findButton;
    using testing_support::findChild;
    using testing_support::pressAt;

    juce::Label& titleOf (AboutPanel& panel)
    {
        return *findChild<juce::Label> (panel);
    }

    /** The text area's own scrolling viewport. */
    juce::Viewport& scrollerOf (AboutPanel& panel)
    {
        // The viewport is a child of the text editor rather than of the panel; the const_cast is
        // needed because getTextArea returns a const reference.
        return *findChild<juce::Viewport> (const_cast<juce::TextEditor&> (panel.getTextArea()));
    }

    void pressViewButton (AboutPanel& panel, const juce::String& text)
    {
        auto* button = findButton (panel, text);
        // An ASSERT in a void helper returns only from the helper, so the calling test carries on
        // after a missing button.
        ASSERT_NE (button, nullptr) << "no button " << text;
        button->onClick();
    }

    TEST (AboutPanel, TheBoxTakesTheSizeOfEachViewAndFitsInsideTheEditor)
    {
        struct Case
        {
            int width, height;
            bool notices;
            juce::Rectangle<int> box;
        };

        // The box is centred and its width depends on the view, 460 for the about text and 620 for
        // the notices: at 700 wide the about box starts at (700 - 460) / 2 = 120. At 30 by 30 it
        // collapses to an empty box at the centre.
        const Case cases[] = {
            { 700, 436, false, { 120, 20, 460, 396 } },
            { 700, 436, true, { 40, 20, 620, 396 } },
            { 900, 560, false, { 220, 70, 460, 420 } },
            { 900, 560, true, { 140, 30, 620, 500 } },
            { 30, 30, false, { 15, 15, 0, 0 } },
            { 30, 30, true, { 15, 15, 0, 0 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + (c.notices ? " notices" : " about"));
            AboutPanel panel;
            panel.setSize (c.width, c.height);
            panel.setShowingLicenses (c.notices);

            EXPECT_EQ (panel.getBox(), c.box);
            EXPECT_EQ (titleOf (panel).getBounds(), c.box.withHeight (40));
            ASSERT_NE (findButton (panel, c.notices ? "BACK" : "LICENSES"), nullptr);
            EXPECT_EQ (findButton (panel, c.notices ? "BACK" : "LICENSES")->getBounds(),
                       juce::Rectangle<int> (c.box.getX() + 10, c.box.getY() + 8, 80, 24));
            // The text area is inset 16 pixels at each side, 48 from the top and 42 from the
            // bottom of the box, clamped to zero when the box is smaller.
            EXPECT_EQ (panel.getTextArea().getBounds(),
                       juce::Rectangle<int> (c.box.getX() + 16, c.box.getY() + 48,
                                             juce::jmax (0, c.box.getWidth() - 32), juce::jmax (0, c.box.getHeight() - 90)));
        }
    }

    TEST (AboutPanel, AtTinySizesEveryPressCloses)
    {
        for (const bool notices : { false, true })
        {
            AboutPanel panel;
            panel.setShowingLicenses (notices);
            // The size is set after the view here, the reverse of the layout test, so the tiny
            // layout must come out the same in either order.
            panel.setSize (30, 30);
            int closes = 0;
            panel.onClose = [&] { ++closes; };

            // The corners and centre of a 30 by 30 panel, all outside its empty box.
            for (const auto point : { juce::Point<int> (0, 0), { 15, 15 }, { 29, 29 } })
                pressAt (panel, point);

            EXPECT_EQ (closes, 3);
        }
    }

    TEST (AboutPanel, OpensOnTheAboutViewWithNameAndVersionCentred)
    {
        AboutPanel panel;
        panel.setSize (900, 560);

        EXPECT_FALSE (panel.isShowingLicenses());
        EXPECT_EQ (titleOf (panel).getText(), "ABOUT VESK REVERB");
        EXPECT_NE (findButton (panel, "LICENSES"), nullptr);

        const auto lines = juce::StringArray::fromLines (panel.getTextArea().getText());
        ASSERT_GE (lines.size(), 3);
        EXPECT_EQ (lines[0], "Vesk Reverb");
        EXPECT_EQ (lines[1], "Version 1.0.6");
        EXPECT_EQ (lines[2], "");
        EXPECT_EQ (panel.getTextArea().getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FALSE (scrollerOf (panel).isVerticalScrollBarShown());
    }

    TEST (AboutPanel, TheMakersNoticeIsWrappedByHandAndNamesTheLicenceAndSupport)
    {
        const auto text = AboutPanel::aboutText();

        // Each line must already be broken by hand at 64 characters or fewer.
        for (const auto& line : juce::StringArray::fromLines (text))
            EXPECT_LE (line.length(), 64) << line;

        // The parts are given as UTF-8 bytes and converted with fromUTF8, so non-ASCII text
        // matches the panel's string.
        for (const auto* part : { "\xc2\xa9 2026 Quillory", "GNU General Public", "version 3", "LICENSE",
                                  "WITHOUT ANY WARRANTY", "quillory.audio" })
            EXPECT_TRUE (text.contains (juce::String::fromUTF8 (part))) << part;
    }

    TEST (AboutPanel, TheViewButtonSwitchesViewsEachTimeFromTheTop)
    {
        AboutPanel panel;
        panel.setSize (900, 560);

        // Two rounds, so the second shows that switching still works and that the notices open at
        // the top after having been scrolled.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE (round);
            pressViewButton (panel, "LICENSES");
            EXPECT_TRUE (panel.isShowingLicenses());
            EXPECT_EQ (titleOf (panel).getText(), "THIRD-PARTY NOTICES");
            EXPECT_NE (findButton (panel, "BACK"), nullptr);
            EXPECT_EQ (panel.getTextArea().getText(), AboutPanel::noticesText());
            EXPECT_EQ (panel.getTextArea().getJustificationType(), juce::Justification (juce::Justification::topLeft));
            EXPECT_TRUE (scrollerOf (panel).isVerticalScrollBarShown());
            EXPECT_EQ (scrollerOf (panel).getViewPositionY(), 0);

            // Scrolling far down proves the notices are long enough to scroll, which makes the
            // reset to the top checked next meaningful.
            scrollerOf (panel).setViewPosition (0, 2000);
            ASSERT_GT (scrollerOf (panel).getViewPositionY(), 0) << "the notices are meant to scroll";

            pressViewButton (panel, "BACK");
            EXPECT_FALSE (panel.isShowingLicenses());
            EXPECT_EQ (titleOf (panel).getText(), "ABOUT VESK REVERB");
            EXPECT_TRUE (panel.getTextArea().getText().startsWith ("Vesk Reverb\n"));
            EXPECT_EQ (scrollerOf (panel).getViewPositionY(), 0);
        }
    }

    TEST (AboutPanel, TheNoticesAreReadWholeFromTheCompiledResource)
    {
        const auto notices = AboutPanel::noticesText();
        const juce::String resource = juce::String::fromUTF8 (BinaryData::THIRDPARTYNOTICES_txt,
                                                              BinaryData::THIRDPARTYNOTICES_txtSize);

        // Equal byte counts show the notices are the whole resource, not a truncated part of it.
        EXPECT_EQ ((int) notices.getNumBytesAsUTF8(), BinaryData::THIRDPARTYNOTICES_txtSize);
        EXPECT_EQ (notices, resource);
        EXPECT_TRUE (notices.startsWith (juce::String::repeatedString ("=", 80) + "\n"));
        EXPECT_TRUE (notices.endsWith ("End of third-party notices.\n" + juce::String::repeatedString ("-", 80) + "\n"));
    }

    TEST (AboutPanel, TheNoticesUseAMonospacedFont)
    {
        AboutPanel panel;
        panel.setSize (900, 560);
        panel.setShowingLicenses (true);

        const auto font = panel.getTextArea().getFont();
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
        EXPECT_FLOAT_EQ (font.getHeight(), 11.0f);
    }
}
