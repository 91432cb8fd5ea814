/*
 * Runs the header's preset bar: its four buttons drive a PresetBarController, a press on the name
 * label opens the browser overlay, and the controller's dialog, apply and refresh requests are
 * routed back through the bar. Both the controller's steps and the browser's picks go through the
 * bar's own applyPreset member, so one replacement of that member governs both paths. After every
 * change to the list or the selection, presetsChanged redraws the label and refills the browser if
 * it is open. The browser and the dialog are sized against the window, not against the bar.
 */
#include "PresetBar.h"

#include "EditorFonts.h"

PresetBar::PresetBar (juce::Component& windowToUse, PresetManager& presetManager, SelvaneLookAndFeel& barLookAndFeel)
    : controller (windowToUse, presetManager),
      window (windowToUse),
      manager (presetManager)
{
    // Presses between the controls reach the window below.
    setInterceptsMouseClicks (false, true);

    // The default just loads through the manager; the window may swap this member out after
    // construction.
    applyPreset = [this] (int index) { manager.loadPreset (index); };

    // All four buttons share the bar's look and feel; the label is styled separately through its
    // own font field.
    for (auto* button : { &prevButton, &nextButton, &saveButton, &deleteButton })
    {
        button->setLookAndFeel (&barLookAndFeel);
        addAndMakeVisible (*button);
    }

    // The dialog is shown over the window through activeDialog, so each new question replaces the
    // previous dialog.
    controller.showDialog = [this] (auto& title, auto& message, auto& confirmText, auto& cancelText, auto onResult) {
        showPluginDialog (title, message, confirmText, cancelText, std::move (onResult));
    };
    // This forwards to the bar's member at call time rather than copying it now, so a replacement
    // assigned to applyPreset later still reaches the controller.
    controller.applyPreset = [this] (int index) { applyPreset (index); };
    controller.onPresetsChanged = [this] { presetsChanged(); };

    prevButton.onClick = [this] { controller.stepBackward(); };
    nextButton.onClick = [this] { controller.stepForward(); };
    saveButton.onClick = [this] { controller.save(); };
    deleteButton.onClick = [this] { controller.remove(); };

    presetLabel.onClick = [this] { openBrowser(); };
    addAndMakeVisible (presetLabel);

    // Closing only hides the browser; its copies of the presets stay until the next openBrowser
    // refills them.
    presetBrowser.onClose = [this] { presetBrowser.setVisible (false); };
    presetBrowser.onSelect = [this] (bool isFactory, int index) { selectFromBrowser (isFactory, index); };
    presetBrowser.setWantsKeyboardFocus (true);

    // The label shows the manager's current preset from the start instead of staying empty until
    // the first change.
    updatePresetDisplay();
}

void PresetBar::setLayout (const EditorLayout& layout)
{
    using Item = EditorLayout::HeaderItem;

    // The bar spans from the previous-preset slot to the remove slot, and setBounds must run
    // before the controls are placed, because place reads the new position.
    setBounds (layout.header (Item::previousPreset).getUnion (layout.header (Item::remove)));

    const auto place = [this, &layout] (juce::Component& control, Item item) {
        // Header slots are in the parent's coordinates, so the bar's position is subtracted: a
        // slot at x = 300 in a bar at x = 250 lands at x = 50.
        control.setBounds (layout.header (item) - getPosition());
    };

    place (prevButton, Item::previousPreset);
    place (presetLabel, Item::presetName);
    place (nextButton, Item::nextPreset);
    place (saveButton, Item::save);
    place (deleteButton, Item::remove);

    // The name's font height follows the layout, so it scales with the header.
    presetLabel.font = EditorFonts::serif (layout.presetNameFontHeight());
    presetLabel.repaint();
}

void PresetBar::updatePresetDisplay()
{
    // An index of -1, or one past the end of the list, shows "--" instead of reading outside the
    // list.
    const bool valid = juce::isPositiveAndBelow (manager.getCurrentIndex(), manager.getPresets().size());

    presetLabel.presetName = valid ? manager.getPresets().getReference (manager.getCurrentIndex()).name : juce::String ("--");
    // User presets follow the factory presets in the manager's list, so only an index at or past
    // the factory count enables DELETE.
    deleteButton.setEnabled (manager.getCurrentIndex() >= manager.getNumFactoryPresets());
    // Any update of the name also clears the modified marker, so applying or saving a preset shows
    // it unmodified.
    presetLabel.modified = false;
    presetLabel.repaint();
}

void PresetBar::markModified()
{
    // Returning early avoids a repaint on every edit once the marker is already shown.
    if (presetLabel.modified)
        return;

    presetLabel.modified = true;
    presetLabel.repaint();
}

void PresetBar::openBrowser()
{
    // The browser is refilled each time it opens, so it never lists a preset that has since been
    // saved or deleted.
    presetBrowser.showPresets (manager);
    // The window's local bounds are used because the browser is a child of the window, not of the
    // bar, and covers all of it.
    presetBrowser.setBounds (window.getLocalBounds());
    presetBrowser.setVisible (true);
    presetBrowser.toFront (true);
    presetBrowser.grabKeyboardFocus();
}

void PresetBar::showPluginDialog (const juce::String& title, const juce::String& message,
                                  const juce::String& confirmText, const juce::String& cancelText,
                                  std::function<void (bool)> onResult)
{
    PluginDialog::replaceAndShow (activeDialog, window, title, message, confirmText, cancelText, std::move (onResult));
}

void PresetBar::selectFromBrowser (bool isFactory, int index)
{
    // The browser numbers user presets from zero within their own list, so the factory count is
    // added back: with 12 factory presets, user entry 2 becomes index 14.
    const int target = isFactory ? index : manager.getNumFactoryPresets() + index;
    const bool exists = isFactory ? juce::isPositiveAndBelow (index, manager.getNumFactoryPresets())
                                  : index >= 0 && target < manager.getPresets().size();

    // An entry the list no longer has applies nothing, but the browser still closes.
    if (exists)
        applyPreset (target);

    // The display is updated even when nothing was applied, which also clears any modified marker.
    updatePresetDisplay();
    presetBrowser.setVisible (false);
}

void PresetBar::presetsChanged()
{
    // The label is always refreshed; the browser only if it is showing, so a closed browser is not
    // rebuilt.
    updatePresetDisplay();

    // An open browser shows the new selection and list.
    if (presetBrowser.isVisible())
        openBrowser();
}
