#pragma once

#include "ClickablePresetLabel.h"
#include "EditorLayout.h"
#include "PluginDialog.h"
#include "PresetBarController.h"
#include "PresetBrowserPanel.h"
#include "SelvaneLookAndFeel.h"

#include <functional>
#include <memory>

/** The header's preset bar: "<", the current preset's name, ">", "SAVE" and "DELETE", with the
    browser that a press on the name opens and the confirmation dialog that saving and deleting
    show. The browser and the dialog cover the whole window, so the window adds them to itself,
    above its other children. */
class PresetBar : public juce::Component
{
public:
    /** `window` is the editor the bar sits in: its overlays and the name prompt appear over it. */
    PresetBar (juce::Component& window, PresetManager&, SelvaneLookAndFeel&);

    /** Takes the bar's place in the header and places its controls. */
    void setLayout (const EditorLayout&);

    /** Shows the current preset's name without the modified marker; DELETE only for a user preset. */
    void updatePresetDisplay();

    /** Shows the "* " marker in front of the name. */
    void markModified();

    /** Shows the preset browser over the whole window with fresh copies of the presets. */
    void openBrowser();

    /** Shows a confirmation dialog in place of the previous one, whose callback is dropped. An
        empty cancel text gives a single button; the callback may be empty. */
    void showPluginDialog (const juce::String& title, const juce::String& message,
                           const juce::String& confirmText, const juce::String& cancelText,
                           std::function<void (bool)> onResult);

    /** Makes preset `index` current and applies it. The window replaces it to apply presets
        without marking them as modified. */
    std::function<void (int index)> applyPreset;

    juce::TextButton prevButton { "<" }, nextButton { ">" }, saveButton { "SAVE" }, deleteButton { "DELETE" };
    ClickablePresetLabel presetLabel;
    PresetBrowserPanel presetBrowser;
    std::unique_ptr<PluginDialog> activeDialog = std::make_unique<PluginDialog> ("", "", "", "");

    /** What the buttons do. */
    PresetBarController controller;

private:
    void selectFromBrowser (bool isFactory, int index);
    void presetsChanged();

    juce::Component& window;
    PresetManager& manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
