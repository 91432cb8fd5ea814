#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The preset bar's name display: the current preset's name in a dark rounded box, with a
    "* " marker in front while the sound differs from the preset. A press opens the browser. */
class ClickablePresetLabel : public juce::Component
{
public:
    ClickablePresetLabel();

    /** Any button, any modifiers: the action fires on press, not on release. */
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** `font` lowered in half-pixel steps, but not below height 10, until `text` fits the
        label's inner width. */
    juce::Font fittedFont (const juce::String& text) const;

    /** The text as shown: the name, after the marker while modified. */
    juce::String displayedText() const;

    std::function<void()> onClick;
    juce::String presetName { "--" };
    juce::Font font;
    bool modified = false;

private:
    void paintBox (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickablePresetLabel)
};
