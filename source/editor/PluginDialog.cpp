/*
 * Draws a small in-editor confirmation dialog and manages how one dialog replaces another.
 * replaceAndShow puts a fresh dialog into the owner's slot and hands the old one to retire, then
 * attaches, centres, lays out and shows the new one. Each button calls finish, which reports the
 * answer through onResult and then hides the dialog. The dialog stays in activeDialog until the
 * next replaceAndShow. The size is fixed at 300 by 140, with the buttons on a row 100 pixels down.
 */
#include "PluginDialog.h"

#include "EditorFonts.h"

namespace
{
    constexpr int dialogWidth = 300;
    constexpr int dialogHeight = 140;
    constexpr int buttonTop = 100;
    constexpr int buttonWidth = 80;
    constexpr int buttonHeight = 28;

    /** Takes a replaced dialog off the screen at once but destroys it, callback and all, only
        once the current message has been handled: it may be the dialog whose button click, and
        whose callback, is running right now, when one dialog's answer opens the next. */
    void retire (std::unique_ptr<PluginDialog> dialog)
    {
        // On the first call the slot is empty and there is nothing to retire.
        if (dialog == nullptr)
            return;

        dialog->setVisible (false);

        if (auto* parent = dialog->getParentComponent())
            parent->removeChildComponent (dialog.get());

        // The shared pointer lets the lambda be copied into the message queue; destroying the
        // lambda after it has run deletes the dialog.
        juce::MessageManager::callAsync ([retired = std::shared_ptr<PluginDialog> (std::move (dialog))] {});
    }
}

PluginDialog::PluginDialog (const juce::String& titleText, const juce::String& messageText,
                            const juce::String& confirmText, const juce::String& cancelText)
    : title (titleText),
      message (messageText)
{
    confirmButton.setButtonText (confirmText);
    cancelButton.setButtonText (cancelText);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    confirmButton.onClick = [this] { finish (true); };
    cancelButton.onClick = [this] { finish (false); };

    // Sized last, so that the layout already sees the button texts.
    setSize (dialogWidth, dialogHeight);
}

void PluginDialog::finish (bool confirmed)
{
    // The callback runs before hiding and may open the next dialog; that case is why retire defers
    // deletion, so this object is still alive for the line below.
    if (onResult)
        onResult (confirmed);

    setVisible (false);
}

void PluginDialog::paint (juce::Graphics& g)
{
    const int w = getWidth();

    juce::Path box;
    box.addRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    g.setColour (juce::Colour (0xf0111111));
    g.fillPath (box);
    g.setColour (juce::Colour (0xff555555));
    g.strokePath (box, juce::PathStrokeType (1.0f));

    g.setColour (juce::Colours::white);
    g.setFont (EditorFonts::serif (15.0f));
    g.drawText (title, 0, 16, w, 20, juce::Justification::centred, true);

    g.setColour (juce::Colour (0xffcccccc));
    g.setFont (EditorFonts::sans (12.0f));
    g.drawText (message, 12, 44, w - 24, 40, juce::Justification::centred, true);
}

void PluginDialog::resized()
{
    const int middle = getWidth() / 2;
    // An empty cancel text hides the cancel button and centres the confirm button alone.
    const bool twoButtons = cancelButton.getButtonText().isNotEmpty();

    cancelButton.setVisible (twoButtons);

    if (twoButtons)
    {
        // The two buttons sit 10 pixels either side of the middle: at width 300, confirm spans 60
        // to 140 and cancel 160 to 240.
        confirmButton.setBounds (middle - 90, buttonTop, buttonWidth, buttonHeight);
        cancelButton.setBounds (middle + 10, buttonTop, buttonWidth, buttonHeight);
    }
    else
    {
        // At width 300 the lone button spans 110 to 190.
        confirmButton.setBounds (middle - buttonWidth / 2, buttonTop, buttonWidth, buttonHeight);
    }
}

void PluginDialog::centreInParent()
{
    if (auto* parent = getParentComponent())
        setCentrePosition (parent->getWidth() / 2, parent->getHeight() / 2);
}

void PluginDialog::replaceAndShow (std::unique_ptr<PluginDialog>& activeDialog, juce::Component& owner,
                                   const juce::String& title, const juce::String& message,
                                   const juce::String& confirmText, const juce::String& cancelText,
                                   std::function<void (bool)> callback)
{
    // The new dialog is in the slot before the old one is retired, so activeDialog never holds a
    // dialog that is being torn down.
    retire (std::exchange (activeDialog, std::make_unique<PluginDialog> (title, message, confirmText, cancelText)));

    auto& dialog = *activeDialog;
    dialog.onResult = std::move (callback);
    // It stays hidden while being attached and placed, so it never shows at its default position.
    dialog.setVisible (false);
    owner.addChildComponent (dialog);
    dialog.centreInParent();
    dialog.resized();   // the button layout must follow the final button texts
    dialog.setVisible (true);
    // Brings the dialog above its siblings without taking keyboard focus.
    dialog.toFront (false);
}
