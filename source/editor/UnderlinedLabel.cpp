#include "UnderlinedLabel.h"

void UnderlinedLabel::paint (juce::Graphics& g)
{
    // The shadow goes first so that the stock drawing puts the text over it.
    g.setColour (juce::Colour (0xaa000000));
    g.setFont (getFont());
    g.drawFittedText (getText(), { 1, 1, getWidth() - 1, getHeight() - 1 }, juce::Justification::centred, 1);

    juce::Label::paint (g);

    const auto underlineY = (float) getHeight() - 1.5f;
    g.setColour (juce::Colour (0x40c8c8c8));
    g.drawLine (3.0f, underlineY, (float) getWidth() - 3.0f, underlineY, 0.7f);
}
