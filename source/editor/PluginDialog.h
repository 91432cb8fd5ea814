#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A small confirmation box drawn inside the editor, over its controls: a title, a one-line
    message and one or two buttons. It does not block the rest of the editor. */
class PluginDialog : public juce::Component
{
public:
    /** An empty `cancelText` gives a dialog with the confirm button alone. */
    PluginDialog (const juce::String& title, const juce::String& message,
                  const juce::String& confirmText, const juce::String& cancelText);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Makes a new dialog the one in `activeDialog` and shows it centred in `owner`. The dialog
        it replaces is discarded together with its callback, which is never called. */
    static void replaceAndShow (std::unique_ptr<PluginDialog>& activeDialog, juce::Component& owner,
                                const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText,
                                std::function<void (bool)> callback);

    /** Centres the dialog on its parent's centre, keeping its size. */
    void centreInParent();

    /** True for the first button, false for the second; may be empty. */
    std::function<void (bool)> onResult;
    juce::String title;
    juce::String message;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

private:
    void finish (bool confirmed);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginDialog)
};
