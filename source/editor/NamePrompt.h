#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The desktop-level prompt that asks for a new preset's name: the framework's standard alert
    window with a "name" field, "Save" (Return) and "Cancel" (Escape). It runs asynchronously,
    deletes itself when dismissed and is centred on the editor. */
class NamePrompt
{
public:
    /** Calls `onSave` with the field's text, untrimmed, when the user picks "Save" — but only
        while `editor` still exists: the host may close the editor while the prompt is open. */
    static void open (juce::Component& editor, const juce::String& title, const juce::String& message,
                      std::function<void (const juce::String& typed)> onSave);
};
