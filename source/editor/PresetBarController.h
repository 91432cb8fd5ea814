#pragma once

#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the preset bar's "<", ">", "SAVE" and "DELETE" buttons do: stepping through the presets
    with wrap-around, saving through a name prompt or an overwrite question, and deleting after
    a question. The editor owns one and gives it the means to show dialogs and to refresh. */
class PresetBarController
{
public:
    /** Shows a confirmation dialog in the editor: title, message, confirm text, cancel text
        (empty for a single button) and the answer's callback (may be empty). */
    using ShowDialog = std::function<void (const juce::String&, const juce::String&, const juce::String&,
                                           const juce::String&, std::function<void (bool)>)>;

    /** Asks for a preset name: title, message, and what to do with the typed text when the
        user saves. */
    using AskForName = std::function<void (const juce::String&, const juce::String&,
                                           std::function<void (const juce::String&)>)>;

    /** The name prompt is centred on `editor`, and does nothing once the editor has gone. */
    PresetBarController (juce::Component& editor, PresetManager&);

    void stepBackward() { step (-1); }
    void stepForward() { step (1); }
    void save();
    void remove();

    ShowDialog showDialog;

    /** A NamePrompt unless replaced (tests answer it themselves). */
    AskForName askForName;

    /** Makes preset `index` current and applies it without marking the preset as modified. */
    std::function<void (int index)> applyPreset;

    /** Called after every change of the current preset or the list. */
    std::function<void()> onPresetsChanged;

private:
    void step (int direction);
    bool isFactoryPresetCurrent() const;
    juce::String currentName() const;
    void openNamePrompt (const juce::String& title, const juce::String& message);
    void saveUnderName (const juce::String& name);
    void presetsChanged();

    PresetManager& manager;

    JUCE_DECLARE_NON_COPYABLE (PresetBarController)
};
