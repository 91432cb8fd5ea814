/*
 * Paints the preset name centred in a dark rounded box, puts the marker in front while modified,
 * and shrinks the font until the text fits. paint draws the box, builds the text as shown, fits a
 * font to that text, then draws either a two-colour attributed line or a plain one-line fit. A
 * press calls onClick if one is set.
 */
#include "ClickablePresetLabel.h"

#include "EditorFonts.h"

namespace
{
    constexpr const char* marker = "* ";
    constexpr float smallestFontHeight = 10.0f;
    constexpr float fontStep = 0.5f;
    constexpr int textInset = 4;

    const juce::Colour nameColour (0xffe0e0e0);
}

ClickablePresetLabel::ClickablePresetLabel()
    : font (EditorFonts::sans (14.0f))
{
}

void ClickablePresetLabel::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

juce::String ClickablePresetLabel::displayedText() const
{
    return modified ? marker + presetName : presetName;
}

juce::Font ClickablePresetLabel::fittedFont (const juce::String& text) const
{
    auto fitted = font;
    // The inset is removed on both sides, so a 200 px wide label leaves 192 px.
    const auto available = (float) (getWidth() - 2 * textInset);

    // Stops at height 10 even if the text is still too wide. Starting from 14 that is at most 8
    // steps.
    while (fitted.getHeight() > smallestFontHeight && EditorFonts::textWidth (fitted, text) > available)
        fitted.setHeight (fitted.getHeight() - fontStep);

    return fitted;
}

void ClickablePresetLabel::paintBox (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (juce::Colour (0xcc0a0a0a));
    g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 3.0f);
    g.setColour (juce::Colour (0xff050505));
    g.drawRoundedRectangle (1.5f, 1.5f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f), 3.0f, 1.0f);
    g.setColour (juce::Colour (0x30808080));
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 3.0f, 0.8f);
}

void ClickablePresetLabel::paint (juce::Graphics& g)
{
    paintBox (g);

    const auto text = displayedText();
    const auto fitted = fittedFont (text);
    const juce::Rectangle<int> textArea (textInset, 0, juce::jmax (getWidth() - 2 * textInset, 0), juce::jmax (getHeight(), 0));

    // In both branches the font was fitted to the whole displayed text, marker included.
    if (modified)
    {
        // One attributed text, so that the white marker and the name share one centred line.
        juce::AttributedString attributed;
        attributed.setJustification (juce::Justification::centred);
        attributed.append (marker, fitted, juce::Colours::white);
        attributed.append (presetName, fitted, nameColour);

        juce::TextLayout layout;
        // The layout is as wide as the text area, so the marked line is centred like the plain
        // one.
        layout.createLayout (attributed, (float) (getWidth() - 2 * textInset));
        layout.draw (g, textArea.toFloat());
    }
    else
    {
        g.setColour (nameColour);
        g.setFont (fitted);
        // At the smallest height, text that still does not fit is compressed or cut by
        // drawFittedText, limited to a single line.
        g.drawFittedText (presetName, textArea, juce::Justification::centred, 1);
    }
}
