/*
 * Carries out the preset bar's button actions on a PresetManager, asking questions through the
 * showDialog and askForName callbacks and reporting through applyPreset and onPresetsChanged.
 * showDialog and applyPreset are called without a check, so the owner must set them before any
 * button is pressed; onPresetsChanged may be left empty. Saving and deleting branch on whether the
 * current index lies below the factory count.
 */
#include "PresetBarController.h"

#include "NamePrompt.h"

PresetBarController::PresetBarController (juce::Component& editorToUse, PresetManager& presetManager)
    : askForName ([&editorToUse] (auto& title, auto& message, auto onSave) {
          NamePrompt::open (editorToUse, title, message, std::move (onSave));
      }),
      manager (presetManager)
{
}

void PresetBarController::step (int direction)
{
    const int count = manager.getPresets().size();

    // An empty list applies nothing and also skips the refresh, which also keeps the modulo below
    // from dividing by zero.
    if (count == 0)
        return;

    // The step wraps at both ends: with 5 presets, stepping back from 0 gives 4 and stepping
    // forward from 4 gives 0.
    applyPreset (juce::negativeAwareModulo (manager.getCurrentIndex() + direction, count));
    presetsChanged();
}

bool PresetBarController::isFactoryPresetCurrent() const
{
    // Any index below the factory count counts as factory, including -1, so with no valid
    // selection SAVE asks for a new name and DELETE refuses.
    return manager.getCurrentIndex() < manager.getNumFactoryPresets();
}

juce::String PresetBarController::currentName() const
{
    if (juce::isPositiveAndBelow (manager.getCurrentIndex(), manager.getPresets().size()))
        return manager.getPresets().getReference (manager.getCurrentIndex()).name;

    return "--";
}

void PresetBarController::save()
{
    if (isFactoryPresetCurrent())
    {
        openNamePrompt ("Save as User Preset", "Enter a name for your new user preset:");
        return;
    }

    const auto name = currentName();

    // The name is captured by value when the question is asked, so a "Yes" overwrites that preset
    // even if the user steps elsewhere before answering.
    showDialog ("Overwrite Preset", "Overwrite '" + name + "'?", "Yes", "No",
                [this, name] (bool overwrite) {
                    if (overwrite)
                        saveUnderName (name);
                    else
                        openNamePrompt ("Save as New Preset", "Enter a name for the new preset:");
                });
}

void PresetBarController::remove()
{
    if (isFactoryPresetCurrent())
    {
        // An empty cancel text gives a single OK button, and the empty callback means the answer
        // does nothing.
        showDialog ("Cannot Delete", "Factory presets cannot be deleted.", "OK", "", {});
        return;
    }

    // The question names one preset; the user may step elsewhere before answering, and the
    // answer must still be about the preset that was named.
    const auto named = manager.keyOf (manager.getCurrentIndex());

    showDialog ("Delete Preset", "Delete '" + currentName() + "'? This cannot be undone.", "Yes", "No",
                [this, named] (bool confirmed) {
                    if (! confirmed)
                        return;

                    manager.removePreset (manager.indexOf (named));
                    presetsChanged();
                });
}

void PresetBarController::openNamePrompt (const juce::String& title, const juce::String& message)
{
    // Surrounding spaces are trimmed, so a name made only of spaces becomes empty and is not
    // saved.
    askForName (title, message, [this] (const juce::String& typed) { saveUnderName (typed.trim()); });
}

void PresetBarController::saveUnderName (const juce::String& name)
{
    // An empty name saves nothing and skips the refresh.
    if (name.isEmpty())
        return;

    manager.savePreset (name);
    presetsChanged();
}

void PresetBarController::presetsChanged()
{
    if (onPresetsChanged)
        onPresetsChanged();
}
