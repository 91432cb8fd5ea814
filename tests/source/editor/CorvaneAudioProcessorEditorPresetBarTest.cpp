/*
 * Tests the preset bar: the shown name, its "* " modified marker, the step buttons, saving,
 * deleting through a confirmation dialog, and the browser overlay. The fixture writes the
 * requested user presets into a TemporaryPresetsFile before open() creates the processor and
 * editor, so the processor's preset manager finds them. click and refresh flush the message queue,
 * because clicks and control changes arrive through it. refresh then calls the editor's
 * timerCallback by hand, so the marker is updated at a point the test chooses.
 */
#include "EditorTestSupport.h"
#include "ComponentProbes.h"
#include "dsp/ParameterLayout.h"
#include "PendingMessages.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    using Editor = CorvaneAudioProcessorEditor;

    /** An editor over a presets file holding the given user presets. */
    class CorvaneAudioProcessorEditorPresetBar : public ::testing::Test
    {
    protected:
        void open (const juce::StringArray& userPresets = {})
        {
            // The file must be written before the editor exists; emplace destroys any editor
            // already open, so a test can call open() again.
            presetsFile.writeUserPresets (userPresets);
            editorOpen.emplace();
        }

        // Valid only after open() has been called.
        Editor& editor() { return *editorOpen->editor; }
        PresetManager& manager() { return editorOpen->processor.presetManager; }

        static void click (juce::Button& button)
        {
            button.triggerClick();
            testing_support::deliverPendingMessages();
        }

        /** A control's change reaches its parameter through the message queue, and the marker
            request reaches the label at the next refresh tick. */
        void refresh()
        {
            testing_support::deliverPendingMessages();
            editor().timerCallback();
        }

        // The text the label displays, including any marker.
        juce::String shownName() { return editor().presetBar.presetLabel.displayedText(); }

        testing_support::TemporaryPresetsFile presetsFile;
        std::optional<testing_support::OpenEditor> editorOpen;
    };
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, OpensOnTheCurrentPresetWithoutTheMarker)
{
    open();

    EXPECT_EQ (shownName(), "Shadow Fall");
    // The delete button starts disabled on the preset the editor opens with.
    EXPECT_FALSE (editor().presetBar.deleteButton.isEnabled());
    EXPECT_FALSE (editor().presetBar.presetBrowser.isVisible());
    EXPECT_FALSE (editor().presetBar.activeDialog->isVisible());
    auto& label = editor().presetBar.presetLabel;
    EXPECT_EQ (editor().getLocalArea (&label, label.getLocalBounds()), juce::Rectangle<int> (261, 6, 198, 24));
    EXPECT_FLOAT_EQ (editor().presetBar.presetLabel.font.getHeight(), 14.0f);

    editor().setSizeIndex (0);
    // The label font follows window width: 14 * 700 / 900 is about 10.89 at small.
    EXPECT_FLOAT_EQ (editor().presetBar.presetLabel.font.getHeight(), 14.0f * 700.0f / 900.0f);

    // Delivering messages and ticking after opening must not mark the preset.
    refresh();
    EXPECT_FALSE (editor().presetBar.presetLabel.modified) << "opening the editor changed a parameter";
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, OverlaysLieAboveTheBarAndTheDialogAboveEverything)
{
    open();
    // A higher child index means the component is painted in front.
    const auto indexOf = [this] (juce::Component& c) { return editor().getIndexOfChildComponent (&c); };

    EXPECT_GT (indexOf (editor().presetBar.presetBrowser), indexOf (editor().gearButton));
    EXPECT_GT (indexOf (editor().presetBar.presetBrowser), indexOf (editor().presetBar.presetLabel));
    EXPECT_GT (indexOf (*editor().helpPanel), indexOf (editor().presetBar.presetBrowser));
    EXPECT_GT (indexOf (*editor().presetBar.activeDialog), indexOf (*editor().aboutPanel));
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, ChangesOutsideAPresetLoadShowTheMarkerUntilTheNextLoad)
{
    struct Case
    {
        const char* source;
        std::function<void (testing_support::OpenEditor&)> change;
    };
    // A change can come from a knob, from a mode button, or from the host through setParameter.
    const Case cases[] {
        { "knob", [] (auto& e) { e.template control<juce::Slider> (ParamID::damping).setValue (0.12); } },
        { "mode button", [] (auto& e) { e.template control<juce::Button> (ParamID::freeze).setToggleState (true, juce::sendNotificationSync); } },
        { "host", [] (auto& e) { e.setParameter (ParamID::preDelay, 40.0f); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        // Each case starts from a freshly opened editor.
        open();

        click (editor().presetBar.nextButton);
        // The refresh processes any marker request the load itself might have caused.
        refresh();
        EXPECT_FALSE (editor().presetBar.presetLabel.modified) << "a load never marks";
        EXPECT_FALSE (editor().knobValueLabel.isVisible()) << "a load shows no read-out";

        c.change (*editorOpen);
        refresh();
        EXPECT_TRUE (editor().presetBar.presetLabel.modified);
        EXPECT_TRUE (shownName().startsWith ("* "));

        // Stepping back loads the opening preset again, which must clear the marker.
        click (editor().presetBar.prevButton);
        refresh();
        EXPECT_EQ (shownName(), "Shadow Fall");
    }
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, StepButtonsWrapAndAnOpenBrowserFollows)
{
    open ({ "Mine" });
    manager().loadPreset (0);
    // The manager loads index 0, so the bar has to be told to show it.
    editor().presetBar.updatePresetDisplay();
    editor().presetBar.openBrowser();

    // Stepping back from the first preset wraps to the last one, the user preset Mine; stepping
    // forward then wraps to Dark Room.
    click (editor().presetBar.prevButton);

    EXPECT_EQ (shownName(), "Mine");
    EXPECT_TRUE (editor().presetBar.deleteButton.isEnabled());
    EXPECT_TRUE (editor().presetBar.presetBrowser.isVisible());
    EXPECT_EQ (editor().presetBar.presetBrowser.model.selectedCategory, PresetBrowserPanel::userRow);
    EXPECT_FALSE (editor().presetBar.presetBrowser.model.selectedIsFactory);

    click (editor().presetBar.nextButton);
    EXPECT_EQ (shownName(), "Dark Room");
    EXPECT_FALSE (editor().presetBar.deleteButton.isEnabled());
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, SavingANewPresetShowsItAndEnablesDelete)
{
    open();
    juce::String askedTitle;
    // Stands in for the name dialog: it records the title and saves at once with a padded name,
    // which must be shown trimmed.
    editor().presetBar.controller.askForName = [&] (auto& title, auto&, auto onSave) {
        askedTitle = title;
        onSave ("  Night Hall  ");
    };
    editorOpen->control<juce::Slider> (ParamID::damping).setValue (0.12);
    refresh();

    click (editor().presetBar.saveButton);

    EXPECT_EQ (askedTitle, "Save as User Preset");
    EXPECT_EQ (shownName(), "Night Hall");
    // The saved preset becomes current at index 28, the same index the delete test loads for its
    // single user preset.
    EXPECT_EQ (manager().getCurrentIndex(), 28);
    EXPECT_TRUE (editor().presetBar.deleteButton.isEnabled());
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, ConfirmedDeleteShowsTheLastFactoryPresetAndKeepsTheSound)
{
    open ({ "Mine" });
    manager().loadPreset (28);
    editor().presetBar.updatePresetDisplay();
    // Moving damping after the load gives the test a sound that differs from the stored preset, to
    // check after the delete.
    editorOpen->control<juce::Slider> (ParamID::damping).setValue (0.12);
    refresh();

    click (editor().presetBar.deleteButton);
    ASSERT_TRUE (editor().presetBar.activeDialog->isVisible());
    // The 300 x 140 dialog is centred in the 900 x 560 window: (900 - 300) / 2 = 300 and (560 -
    // 140) / 2 = 210.
    EXPECT_EQ (editor().presetBar.activeDialog->getBounds(), juce::Rectangle<int> (300, 210, 300, 140));
    click (editor().presetBar.activeDialog->confirmButton);

    EXPECT_EQ (shownName(), "Void Walker");
    EXPECT_FALSE (editor().presetBar.deleteButton.isEnabled());
    // The delete changes the shown name but leaves the parameters as they were.
    EXPECT_NEAR (editorOpen->parameter (ParamID::damping), 0.12f, 1.0e-6f);
    EXPECT_FALSE (editor().presetBar.activeDialog->isVisible());
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, PressingTheNameOpensTheBrowserAndAPickAppliesQuietly)
{
    open();
    // Pressing on the name is what opens the browser.
    testing_support::pressAt (editor().presetBar.presetLabel, { 20, 10 });

    auto& browser = editor().presetBar.presetBrowser;
    ASSERT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.getBounds(), editor().getLocalBounds());
    EXPECT_EQ (browser.model.selectedCategory, 3) << "Shadow Fall is a Velt preset";

    testing_support::pressAt (browser, { 200, 106 + 14 });   // "FACTORY": collapse, all presets
    testing_support::pressAt (browser, { 400, 106 + 14 });   // the first: "Dark Room"
    refresh();

    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (shownName(), "Dark Room");
    // No read-out after the pick means the preset was applied without showing a knob value.
    EXPECT_FALSE (editor().knobValueLabel.isVisible());
}

TEST_F (CorvaneAudioProcessorEditorPresetBar, OverlaysFollowTheWindowSize)
{
    open();
    editor().presetBar.openBrowser();
    // The dialog is shown with an empty callback; only its placement is checked.
    editor().presetBar.showPluginDialog ("Delete Preset", "Delete 'X'?", "Yes", "No", {});

    editor().setSizeIndex (2);

    EXPECT_EQ (editor().presetBar.presetBrowser.getBounds(), juce::Rectangle<int> (0, 0, 1200, 747));
    // At 1200 x 747 the dialog is centred again: (1200 - 300) / 2 = 450 and (747 - 140) / 2 =
    // 303.5, which becomes 303.
    EXPECT_EQ (editor().presetBar.activeDialog->getBounds(), juce::Rectangle<int> (450, 303, 300, 140));
}
