#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A knob caption: the stock label text over a soft drop shadow, with a faint rule beneath. */
class UnderlinedLabel : public juce::Label
{
public:
    using juce::Label::Label;

    void paint (juce::Graphics&) override;
};
