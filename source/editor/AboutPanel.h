#pragma once

#include "OverlayPanel.h"

/** The about overlay, with two views: the product name, version and the maker's notice, and the
    open-source notices compiled into the plug-in. A button in the title band switches views;
    the box takes the size of the view and shrinks to fit small editors. */
class AboutPanel : public OverlayPanel
{
public:
    AboutPanel();

    /** Shows the notices (true) or the about text (false), scrolled to the top. */
    void setShowingLicenses (bool showLicenses);
    bool isShowingLicenses() const noexcept { return showingLicenses; }

    const juce::TextEditor& getTextArea() const noexcept { return textArea; }

    /** The about view's text: name, version and the maker's notice. */
    static juce::String aboutText();

    /** The notices text as compiled into the plug-in, whole. */
    static juce::String noticesText();

private:
    void layoutContent (juce::Rectangle<int> box) override;

    juce::TextEditor textArea;
    juce::TextButton viewButton;
    bool showingLicenses = false;
};
