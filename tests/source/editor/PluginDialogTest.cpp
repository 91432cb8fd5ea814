/*
 * Tests PluginDialog shown inside a plain 900 × 560 component that plays the editor. The tests
 * cover the dialog's fixed, centred bounds and its button layout. They check that each button
 * answers once and hides the dialog, and that showing another dialog discards the first without
 * answering. They also check that an answer callback may replace the very dialog whose click is
 * running. The fixture's show goes through replaceAndShow with a single unique_ptr slot. click
 * triggers a button and then delivers pending messages, so queued work has run before anything is
 * checked.
 */
#include "editor/PluginDialog.h"
#include "PendingMessages.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    class PluginDialogInEditor : public ::testing::Test
    {
    protected:
        // With a 300 × 140 dialog this size centres it at ((900 − 300) / 2, (560 − 140) / 2) =
        // (300, 210).
        PluginDialogInEditor() { editor.setSize (900, 560); }

        /** Shows a dialog in the stand-in editor; every answer is recorded in `answers`. */
        PluginDialog& show (const juce::String& confirmText, const juce::String& cancelText)
        {
            // activeDialog owns the shown dialog, and replaceAndShow swaps whatever it held; each
            // answer is appended, so tests can check both how many answers came and their values.
            PluginDialog::replaceAndShow (activeDialog, editor, "Title", "Message", confirmText, cancelText,
                                          [this] (bool confirmed) { answers.push_back (confirmed); });
            return *activeDialog;
        }

        static void click (juce::Button& button)
        {
            button.triggerClick();
            // Some effects of a click, such as releasing a replaced dialog, only happen once
            // queued messages are delivered.
            testing_support::deliverPendingMessages();
        }

        juce::Component editor;
        std::unique_ptr<PluginDialog> activeDialog;
        std::vector<bool> answers;
    };
}

TEST_F (PluginDialogInEditor, ButtonLayoutFollowsTheCancelText)
{
    struct Case
    {
        const char* confirm;
        const char* cancel;
        juce::Rectangle<int> confirmBounds;
        std::optional<juce::Rectangle<int>> cancelBounds;
    };

    // Two 80-wide buttons with a 20 gap span 180, centred in 300 from x 60; a lone button sits at
    // (300 − 80) / 2 = 110; both sit at y 100.
    for (const auto& c : { Case { "Yes", "No", { 60, 100, 80, 28 }, juce::Rectangle<int> { 160, 100, 80, 28 } },
                           Case { "OK", "", { 110, 100, 80, 28 }, std::nullopt } })
    {
        SCOPED_TRACE (c.confirm);
        auto& dialog = show (c.confirm, c.cancel);

        EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (300, 210, 300, 140));
        EXPECT_EQ (dialog.confirmButton.getBounds(), c.confirmBounds);
        // An empty cancel text hides the cancel button.
        EXPECT_EQ (dialog.cancelButton.isVisible(), c.cancelBounds.has_value());

        if (c.cancelBounds)
        {
            EXPECT_EQ (dialog.cancelButton.getBounds(), *c.cancelBounds);
        }
    }
}

TEST_F (PluginDialogInEditor, EachButtonAnswersOnceAndClosesTheDialog)
{
    struct Case
    {
        bool pressConfirm;
        bool expected;
    };

    for (const auto& c : { Case { true, true }, Case { false, false } })
    {
        // Cleared per case, since the fixture persists across loop iterations.
        answers.clear();
        auto& dialog = show ("Yes", "No");
        ASSERT_TRUE (dialog.isVisible());

        click (c.pressConfirm ? dialog.confirmButton : dialog.cancelButton);

        EXPECT_EQ (answers, std::vector<bool> { c.expected });
        EXPECT_FALSE (dialog.isVisible());
        // Hidden but still a child of the editor, so a reference to it stays valid until the next
        // show.
        EXPECT_EQ (dialog.getParentComponent(), &editor) << "a closed dialog stays until it is replaced";
    }
}

TEST_F (PluginDialogInEditor, SingleButtonWithoutCallbackOnlyCloses)
{
    // An empty cancel text and an empty callback: clicking OK must close without calling anything.
    PluginDialog::replaceAndShow (activeDialog, editor, "Cannot Delete", "Factory presets cannot be deleted.",
                                  "OK", "", {});
    click (activeDialog->confirmButton);

    EXPECT_FALSE (activeDialog->isVisible());
}

TEST_F (PluginDialogInEditor, ShowingAnotherDialogDiscardsTheFirstWithoutAnswering)
{
    // The SafePointer turns null once the first dialog is deleted.
    juce::Component::SafePointer<PluginDialog> first (&show ("Yes", "No"));
    auto& second = show ("OK", "");
    // The first dialog must be gone and never answered: answers later holds only the second
    // dialog's true.
    testing_support::deliverPendingMessages();

    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_TRUE (second.isVisible());
    EXPECT_EQ (editor.getNumChildComponents(), 1);

    click (second.confirmButton);
    EXPECT_EQ (answers, std::vector<bool> { true });
}

TEST_F (PluginDialogInEditor, AnAnswerMayOpenTheNextDialogWhileItsOwnClickIsRunning)
{
    juce::Component::SafePointer<PluginDialog> first;
    bool firstAliveAfterReplacing = false;

    // The answer callback shows a new dialog while the first's click handler is still running; the
    // first must survive until that handler returns, then be released.
    PluginDialog::replaceAndShow (activeDialog, editor, "Overwrite Preset", "Overwrite 'Mine'?", "Yes", "No",
                                  [&] (bool) {
                                      show ("OK", "");
                                      firstAliveAfterReplacing = first != nullptr;
                                  });
    // Taken after replaceAndShow, so the SafePointer tracks the first dialog.
    first = activeDialog.get();

    click (first->cancelButton);

    EXPECT_TRUE (firstAliveAfterReplacing);
    EXPECT_EQ (first.getComponent(), nullptr) << "released once the click was handled";
    ASSERT_NE (activeDialog, nullptr);
    EXPECT_EQ (activeDialog->confirmButton.getButtonText(), "OK");
    EXPECT_TRUE (activeDialog->isVisible());
}

TEST_F (PluginDialogInEditor, KeepsItsSizeAndRecentresWhenTheEditorChangesSize)
{
    auto& dialog = show ("Yes", "No");
    editor.setSize (700, 436);
    // Recentring is requested here, not triggered by the resize; (700 − 300) / 2 = 200 and (436 −
    // 140) / 2 = 148.
    dialog.centreInParent();

    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (200, 148, 300, 140));
}
