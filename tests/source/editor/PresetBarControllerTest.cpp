/*
 * Tests PresetBarController stepping through, saving and deleting the presets of a PresetManager.
 * The fixture's open first writes user presets to a temporary presets file, then builds a fresh
 * processor that reads them. It then wires the controller's hooks. Dialogs go through PluginDialog
 * in a plain component, name prompts are only recorded for the test to answer, applying a preset
 * loads it into the manager, and refreshes are counted. Factory presets take indices 0–27 and user
 * presets follow from 28. Each test drives the controller and answers its dialog or prompt, then
 * checks the user names, the current preset and the refresh count.
 */
#include "plugin/CorvaneAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "dsp/ParameterLayout.h"
#include "PendingMessages.h"
#include "editor/PluginDialog.h"
#include "editor/PresetBarController.h"
#include "TemporaryPresetsFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    /** A processor whose presets file holds the given user presets, and the bar's controller
        in a stand-in editor that shows its dialogs. */
    class PresetBarControllerInEditor : public ::testing::Test
    {
    protected:
        // The file must be written before the processor is emplaced so the new processor loads
        // these presets; namePrompt is reset so a prompt from an earlier case cannot carry over.
        void open (const juce::StringArray& userPresets)
        {
            presetsFile.writeUserPresets (userPresets);
            processor.emplace();
            namePrompt.reset();

            editor = std::make_unique<juce::Component>();
            editor->setSize (900, 560);
            // The controller keeps references to this editor and this processor's manager, so both
            // are rebuilt together on each open.
            bar = std::make_unique<PresetBarController> (*editor, manager());
            bar->showDialog = [this] (auto& title, auto& message, auto& confirm, auto& cancel, auto callback) {
                PluginDialog::replaceAndShow (activeDialog, *editor, title, message, confirm, cancel, std::move (callback));
            };
            // Instead of showing a text field, records the title and the save callback;
            // answerPrompt later plays the user.
            bar->askForName = [this] (auto& title, auto&, auto onSave) {
                namePrompt = NamePromptShown { title, std::move (onSave) };
            };
            bar->applyPreset = [this] (int index) { manager().loadPreset (index); };
            bar->onPresetsChanged = [this] { ++refreshes; };
        }

        PresetManager& manager() { return processor->presetManager; }

        juce::String currentName()
        {
            // The current preset's name, looked up through the manager's current index.
            return manager().getPresets()[manager().getCurrentIndex()].name;
        }

        juce::String userNames()
        {
            juce::StringArray names;

            // User presets start right after the factory ones; with none the result is the empty
            // string.
            for (int i = manager().getNumFactoryPresets(); i < manager().getPresets().size(); ++i)
                names.add (manager().getPresets().getReference (i).name);

            return names.joinIntoString (" | ");
        }

        void setRoomSize (float value)
        {
            auto* parameter = processor->apvts.getParameter (ParamID::roomSize);
            // Takes a plain room size and converts it to the normalised value the host call
            // expects.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }

        void answerDialog (bool confirm)
        {
            // A failed ASSERT here only leaves this helper; messages are delivered after the click
            // so deferred work runs before checks.
            ASSERT_TRUE (activeDialog != nullptr && activeDialog->isVisible());
            (confirm ? activeDialog->confirmButton : activeDialog->cancelButton).triggerClick();
            testing_support::deliverPendingMessages();
        }

        /** Answers the name prompt as the user would: "Save" with the typed text, or "Cancel". */
        void answerPrompt (const juce::String& typed, bool save)
        {
            ASSERT_TRUE (namePrompt.has_value());
            // The prompt is cleared before onSave runs, so a prompt that onSave shows is kept; a
            // cancelled prompt just drops its callback.
            const auto shown = std::exchange (namePrompt, std::nullopt);

            if (save)
                shown->onSave (typed);
        }

        struct NamePromptShown
        {
            juce::String title;
            std::function<void (const juce::String&)> onSave;
        };

        testing_support::TemporaryPresetsFile presetsFile;
        std::optional<CorvaneAudioProcessor> processor;
        std::unique_ptr<juce::Component> editor;
        std::unique_ptr<PluginDialog> activeDialog;
        std::unique_ptr<PresetBarController> bar;
        std::optional<NamePromptShown> namePrompt;
        int refreshes = 0;
    };
}

TEST_F (PresetBarControllerInEditor, StepsWrapAroundTheWholeList)
{
    struct Case
    {
        juce::StringArray users;
        int start;
        bool forward;
        const char* expected;
    };
    // With no user presets, 27 is the last factory preset and steps wrap to 0 ("Dark Room") and
    // from 0 back to 27 ("Void Walker"); with one user preset at 28, the wrap passes through it
    // instead.
    const Case cases[] {
        { {}, 27, true, "Dark Room" },
        { {}, 0, false, "Void Walker" },
        { {}, 7, true, kFactoryPresets[8].name },
        { { "Mine" }, 27, true, "Mine" },
        { { "Mine" }, 28, true, "Dark Room" },
        { { "Mine" }, 0, false, "Mine" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + (c.forward ? " >" : " <"));
        open (c.users);
        manager().loadPreset (c.start);
        // Reset after loading so only the step's own refresh is counted.
        refreshes = 0;

        if (c.forward)
            bar->stepForward();
        else
            bar->stepBackward();

        EXPECT_EQ (currentName(), c.expected);
        EXPECT_EQ (refreshes, 1);
    }
}

TEST_F (PresetBarControllerInEditor, SavingOnAFactoryPresetAsksForANameAndAppendsTheTrimmedName)
{
    open ({ "First" });
    // Set before saving so the saved values can be checked against it.
    setRoomSize (0.42f);

    bar->save();
    ASSERT_TRUE (namePrompt.has_value());
    EXPECT_EQ (namePrompt->title, "Save as User Preset");
    answerPrompt ("  Bright Hall \t", true);

    EXPECT_EQ (userNames(), "First | Bright Hall");
    // "First" sits at 28, so the new preset is appended at 29 and becomes current.
    EXPECT_EQ (manager().getCurrentIndex(), 29);
    EXPECT_FLOAT_EQ (manager().getPresets()[29].values.at (ParamID::roomSize), 0.42f);
    EXPECT_EQ (refreshes, 1);
}

TEST_F (PresetBarControllerInEditor, ACancelledOrBlankNameSavesNothing)
{
    struct Case
    {
        const char* typed;
        bool save;
    };

    // A cancel, a whitespace-only name and an empty name each save nothing; "Shadow Fall" is the
    // preset current right after open.
    for (const auto& c : { Case { "Kept Out", false }, Case { "   ", true }, Case { "", true } })
    {
        SCOPED_TRACE (c.typed);
        open ({});
        refreshes = 0;

        bar->save();
        answerPrompt (c.typed, c.save);

        EXPECT_EQ (userNames(), "");
        EXPECT_EQ (currentName(), "Shadow Fall");
        EXPECT_EQ (refreshes, 0);
    }
}

TEST_F (PresetBarControllerInEditor, SavingOnAUserPresetAsksWhetherToOverwriteIt)
{
    open ({ "Mine", "Other" });
    // 28 is the first user preset, "Mine".
    manager().loadPreset (28);
    setRoomSize (0.9f);

    bar->save();
    ASSERT_NE (activeDialog, nullptr);
    EXPECT_EQ (activeDialog->title, "Overwrite Preset");
    EXPECT_EQ (activeDialog->message, "Overwrite 'Mine'?");
    EXPECT_FALSE (namePrompt.has_value());

    answerDialog (true);

    // Overwriting keeps the names and their order and replaces only the values.
    EXPECT_EQ (userNames(), "Mine | Other");
    EXPECT_EQ (manager().getCurrentIndex(), 28);
    EXPECT_FLOAT_EQ (manager().getPresets()[28].values.at (ParamID::roomSize), 0.9f);
    EXPECT_EQ (refreshes, 1);
}

TEST_F (PresetBarControllerInEditor, DecliningTheOverwriteAsksForANewName)
{
    open ({ "Mine" });
    manager().loadPreset (28);

    bar->save();
    // Declining the overwrite falls through to a prompt for a new name.
    answerDialog (false);

    ASSERT_TRUE (namePrompt.has_value());
    EXPECT_EQ (namePrompt->title, "Save as New Preset");
    answerPrompt ("Mine Too", true);

    EXPECT_EQ (userNames(), "Mine | Mine Too");
    EXPECT_EQ (currentName(), "Mine Too");
}

TEST_F (PresetBarControllerInEditor, DeletingAsksFirstAndRemovesOnlyWhenConfirmed)
{
    struct Case
    {
        bool confirm;
        const char* names;
        const char* current;
    };

    // Confirming removes "A" and makes "Void Walker" at 27, the entry before it, current;
    // declining leaves both the list and the current preset alone.
    for (const auto& c : { Case { true, "B", "Void Walker" }, Case { false, "A | B", "A" } })
    {
        SCOPED_TRACE (c.confirm);
        open ({ "A", "B" });
        manager().loadPreset (28);
        setRoomSize (0.7f);

        bar->remove();
        ASSERT_NE (activeDialog, nullptr);
        EXPECT_EQ (activeDialog->title, "Delete Preset");
        EXPECT_EQ (activeDialog->message, "Delete 'A'? This cannot be undone.");
        answerDialog (c.confirm);

        EXPECT_EQ (userNames(), c.names);
        EXPECT_EQ (currentName(), c.current);
        // In both cases the live room size stays 0.7.
        EXPECT_FLOAT_EQ (processor->apvts.getRawParameterValue (ParamID::roomSize)->load(), 0.7f)
            << "deleting never changes the sound";
        // A second processor reads the presets file afresh, so equal counts show the file matches
        // the manager after the answer.
        EXPECT_EQ (CorvaneAudioProcessor().presetManager.getPresets().size(), manager().getPresets().size()) << "the file follows";
    }
}

TEST_F (PresetBarControllerInEditor, DeleteRemovesThePresetItNamedEvenAfterSteppingAway)
{
    struct Case
    {
        bool forward;
        const char* current;
    };

    // Stepping forward makes "B" current and back makes 27 current before the answer; the
    // confirmed dialog still deletes "A", the preset it named.
    for (const auto& c : { Case { true, "B" }, Case { false, "Void Walker" } })
    {
        SCOPED_TRACE (c.current);
        open ({ "A", "B" });
        manager().loadPreset (28);

        bar->remove();

        if (c.forward)
            bar->stepForward();
        else
            bar->stepBackward();

        answerDialog (true);

        EXPECT_EQ (userNames(), "B");
        EXPECT_EQ (currentName(), c.current);
    }
}

TEST_F (PresetBarControllerInEditor, FactoryPresetsCannotBeDeleted)
{
    open ({ "A" });

    // The current preset is factory, so removing shows a notice with only an OK button.
    bar->remove();
    ASSERT_NE (activeDialog, nullptr);
    EXPECT_EQ (activeDialog->title, "Cannot Delete");
    EXPECT_EQ (activeDialog->message, "Factory presets cannot be deleted.");
    EXPECT_FALSE (activeDialog->cancelButton.isVisible());

    answerDialog (true);
    EXPECT_EQ (userNames(), "A");
    EXPECT_EQ (currentName(), "Shadow Fall");
}
