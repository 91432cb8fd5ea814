/*
 * Opens a modal prompt for a preset name and passes the typed text to a callback when Save is
 * chosen. The alert window is allocated on the heap and handed to the modal system, which deletes
 * it once the user answers.
 */
#include "NamePrompt.h"

namespace
{
    constexpr int saveResult = 1;
}

void NamePrompt::open (juce::Component& editor, const juce::String& title, const juce::String& message,
                       std::function<void (const juce::String&)> onSave)
{
    auto* prompt = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, nullptr);
    prompt->addTextEditor ("name", {}, "Preset name:");
    prompt->addButton ("Save", saveResult, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    prompt->setCentrePosition (editor.getScreenBounds().getCentre());

    const juce::Component::SafePointer<juce::Component> safeEditor (&editor);

    // The prompt is still alive while its callback runs; it is deleted right after.
    auto answered = [safeEditor, prompt, onSave = std::move (onSave)] (int result) {
        // Cancel, Escape or an editor that has already closed lead to no call.
        if (safeEditor != nullptr && result == saveResult && onSave)
            onSave (prompt->getTextEditorContents ("name"));
    };

    prompt->enterModalState (true, juce::ModalCallbackFunction::create (std::move (answered)), true);
}
