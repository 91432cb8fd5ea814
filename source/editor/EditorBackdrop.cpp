/*
 * Paints the editor's bottom layer in three passes: a vertical gradient over the header strip with
 * a one-pixel line along its lower edge, then the background art over the body, or a flat dark
 * fill when the image is invalid, and last a faint vertical rule over both.
 */
#include "EditorBackdrop.h"

#include "BinaryData.h"

juce::Image EditorBackdrop::backgroundImage()
{
    return juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);
}

void EditorBackdrop::paint (juce::Graphics& g, const juce::Image& background, int width, int height, int headerHeight)
{
    const auto w = (float) width;
    const auto header = (float) headerHeight;

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff1a1a1a), 0.0f, juce::Colour (0xff0d0d0d), header));
    g.fillRect (0.0f, 0.0f, w, header);

    g.setColour (juce::Colour (0xff444444));
    g.drawLine (0.0f, header, w, header, 1.0f);

    // Stretched in both directions: the art is wider than any of the window sizes.
    const juce::Rectangle<float> body (0.0f, header, w, (float) height - header);

    if (background.isValid())
    {
        g.drawImage (background, body, juce::RectanglePlacement::stretchToFit);
    }
    else
    {
        g.setColour (juce::Colour (0xff0d0d0d));
        g.fillRect (body);
    }

    // At 0.855 of the width the rule meets the mode buttons' left edge in EditorLayout (centre
    // 0.91 minus half of 0.11), inset 10 pixels below the header and above the bottom.
    const auto ruleX = 0.855f * w;
    g.setColour (juce::Colour (0x50404040));
    g.drawLine (ruleX, header + 10.0f, ruleX, (float) height - 10.0f, 0.8f);
}
