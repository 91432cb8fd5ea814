/*
 * Tests the editor's gear menu by passing item results straight to handleGearMenuResult instead of
 * opening a popup. In these cases, results 1 to 3 choose the window size at index result - 1, 10
 * and 11 show the help and about panels, 100 flips the tooltip switch, and 0 changes nothing. The
 * fixture's TemporaryUiSettingsFile gives each test a settings file that does not yet exist.
 * storedTooltips reads the stored tooltipsEnabled value back from that file's XML. OpenEditor
 * supplies a processor and an editor that a test can close and build again.
 */
#include "EditorTestSupport.h"
#include "editor/GearMenu.h"
#include "TemporaryUiSettingsFile.h"

#include <gtest/gtest.h>

namespace
{
    using testing_support::OpenEditor;
    using testing_support::TemporaryUiSettingsFile;

    /** Each test starts on a machine without a settings file. */
    class CorvaneAudioProcessorEditorGearMenu : public ::testing::Test
    {
    protected:
        juce::String storedTooltips() const
        {
            const auto xml = juce::parseXML (settings.file());
            const auto* value = xml != nullptr ? xml->getChildByAttribute ("name", "tooltipsEnabled") : nullptr;
            return value != nullptr ? value->getStringAttribute ("val") : "<none>";
        }

        TemporaryUiSettingsFile settings;
    };

    TEST_F (CorvaneAudioProcessorEditorGearMenu, SizeItemsResizeTheWindowAndTickTheChosenSize)
    {
        struct Case
        {
            int result;
            int width, height;
        };

        OpenEditor open;
        auto& editor = *open.editor;

        // The order is large, small, small, medium; choosing small twice checks that picking the
        // current size again keeps it.
        for (const auto& c : { Case { 3, 1200, 747 }, Case { 1, 700, 436 }, Case { 1, 700, 436 }, Case { 2, 900, 560 } })
        {
            editor.handleGearMenuResult (c.result);
            EXPECT_EQ (editor.getWidth(), c.width) << "result " << c.result;
            EXPECT_EQ (editor.getHeight(), c.height) << "result " << c.result;
            // The size index is one less than the result, e.g. result 3 gives index 2 at 1200 x
            // 747.
            EXPECT_EQ (editor.getSizeIndex(), c.result - 1);
        }
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, EveryNewEditorOpensAtMedium)
    {
        OpenEditor open;
        open.editor->handleGearMenuResult (3);
        open.closeEditor();

        // The new editor is built on the same processor after large was chosen, so the chosen size
        // must not carry over to it.
        open.editor = std::make_unique<CorvaneAudioProcessorEditor> (open.processor);
        EXPECT_EQ (open.editor->getSizeIndex(), 1);
        EXPECT_EQ (open.editor->getLocalBounds(), juce::Rectangle<int> (900, 560));
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, HelpAndAboutCoverTheWholeWindowOnTopAndFollowSizeChanges)
    {
        struct Case
        {
            int result;
            OverlayPanel* (*panel) (CorvaneAudioProcessorEditor&);
        };

        const Case cases[] = {
            { 10, [] (CorvaneAudioProcessorEditor& e) -> OverlayPanel* { return e.helpPanel.get(); } },
            { 11, [] (CorvaneAudioProcessorEditor& e) -> OverlayPanel* { return e.aboutPanel.get(); } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.result);
            OpenEditor open;
            auto& editor = *open.editor;
            auto* panel = c.panel (editor);
            // Starting at small gives a known window size of 700 x 436 for the panel's bounds to
            // match.
            editor.handleGearMenuResult (1);
            EXPECT_FALSE (panel->isVisible());

            editor.handleGearMenuResult (c.result);
            EXPECT_TRUE (panel->isVisible());
            EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (700, 436));
            for (auto* child : editor.getChildren())
            {
                // A child with a higher index is painted later, so the panel must come after every
                // ordinary child.
                if (! child->isAlwaysOnTop())   // the tooltip window stays above everything
                {
                    EXPECT_LE (editor.getIndexOfChildComponent (child), editor.getIndexOfChildComponent (panel));
                }
            }

            // Switching to large while the panel is open must stretch it to the new window size.
            editor.handleGearMenuResult (3);
            EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (1200, 747));

            // Calls the panel's close callback directly, as its own close control would.
            panel->onClose();
            EXPECT_FALSE (panel->isVisible());
        }
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, EscapeClosesTheHelpAndAboutPanelsAsItClosesTheBrowser)
    {
        OpenEditor open;
        auto& editor = *open.editor;
        const juce::KeyPress escape (juce::KeyPress::escapeKey);
        editor.handleGearMenuResult (1);

        for (auto* panel : { static_cast<OverlayPanel*> (editor.helpPanel.get()), static_cast<OverlayPanel*> (editor.aboutPanel.get()) })
        {
            // Picks the result that opens the panel this pass is checking.
            editor.handleGearMenuResult (panel == editor.helpPanel.get() ? 10 : 11);
            ASSERT_TRUE (panel->isVisible());

            // true means the panel consumed the key.
            EXPECT_TRUE (panel->keyPressed (escape));
            EXPECT_FALSE (panel->isVisible());
        }

        editor.presetBar.openBrowser();
        // The preset browser is expected to handle Escape the same way.
        EXPECT_TRUE (editor.presetBar.presetBrowser.keyPressed (escape));
        EXPECT_FALSE (editor.presetBar.presetBrowser.isVisible());

        editor.handleGearMenuResult (11);
        editor.aboutPanel->setShowingLicenses (true);
        editor.aboutPanel->keyPressed (escape);
        // Escape while the licenses are showing must also reset the panel's view.
        EXPECT_FALSE (editor.aboutPanel->isShowingLicenses()) << "the next opening shows the about text";
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, ClosingTheAboutPanelReturnsItToTheAboutView)
    {
        OpenEditor open;
        auto& about = *open.editor->aboutPanel;

        open.editor->handleGearMenuResult (11);
        about.setShowingLicenses (true);
        about.onClose();
        open.editor->handleGearMenuResult (11);

        EXPECT_TRUE (about.isVisible());
        EXPECT_FALSE (about.isShowingLicenses());
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, TheFirstEditorShowsTooltipsAndCreatesTheSettingsFile)
    {
        // Checks the fixture's precondition, so the file the next line expects must come from
        // opening the editor.
        ASSERT_FALSE (settings.file().exists());

        OpenEditor open;
        EXPECT_TRUE (open.editor->tooltipsEnabled);
        EXPECT_EQ (storedTooltips(), "1");
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, TheTooltipSwitchIsWrittenAtOnceAndReadByTheNextEditor)
    {
        OpenEditor open;
        // Tooltips start on, so result 100 turns them off and must write "0" to the file straight
        // away.
        open.editor->handleGearMenuResult (100);

        EXPECT_FALSE (open.editor->tooltipsEnabled);
        EXPECT_EQ (storedTooltips(), "0");

        // A second editor opened while the first is still open must read the stored "0".
        OpenEditor another;
        EXPECT_FALSE (another.editor->tooltipsEnabled);
        EXPECT_EQ (storedTooltips(), "0");

        // Flipping again from the second editor turns tooltips back on and rewrites the file.
        another.editor->handleGearMenuResult (100);
        EXPECT_TRUE (another.editor->tooltipsEnabled);
        EXPECT_EQ (storedTooltips(), "1");
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, DismissingTheMenuChangesNothing)
    {
        OpenEditor open;
        auto& editor = *open.editor;
        // 0 is the result of a menu closed without a choice.
        editor.handleGearMenuResult (0);

        EXPECT_EQ (editor.getSizeIndex(), 1);
        EXPECT_FALSE (editor.helpPanel->isVisible());
        EXPECT_FALSE (editor.aboutPanel->isVisible());
        EXPECT_TRUE (editor.tooltipsEnabled);
    }

    TEST_F (CorvaneAudioProcessorEditorGearMenu, TheGearButtonKeepsItsSizeAtTheHeadersRightEnd)
    {
        struct Case
        {
            int result;
            juce::Rectangle<int> bounds;
        };

        OpenEditor open;

        // The cases run medium, small, large: x and y move with the window while the size stays 36
        // x 28.
        for (const auto& c : { Case { 2, { 858, 4, 36, 28 } }, Case { 1, { 659, 0, 36, 28 } }, Case { 3, { 1156, 10, 36, 28 } } })
        {
            open.editor->handleGearMenuResult (c.result);
            EXPECT_EQ (open.editor->gearButton.getBounds(), c.bounds) << "result " << c.result;
        }

        // Compares against a single character built from its code point.
        EXPECT_EQ (open.editor->gearButton.getButtonText(), juce::String::charToString ((juce::juce_wchar) 0x2699));
    }
}
