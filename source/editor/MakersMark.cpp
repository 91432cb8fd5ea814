/*
 * Paints a maker mark in the editor's bottom-right corner: the logo as a white silhouette at 75%
 * opacity, followed by the maker name in grey serif text sized by the editor's scale. Both sit in
 * a 24-pixel band along the bottom edge, placed from the right by the measured text width.
 */
#include "MakersMark.h"

#include "BinaryData.h"
#include "EditorFonts.h"

namespace
{
    constexpr int markHeight = 24;
    constexpr int iconSize = 24;
}

// The blank image starts fully transparent; the silhouette is rebuilt pixel by pixel on every
// paint.
juce::Image MakersMark::whiteSilhouette (const juce::Image& logo)
{
    juce::Image silhouette (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    const juce::Image::BitmapData source (logo, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (silhouette, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            target.setPixelColour (x, y, juce::Colours::white.withAlpha (source.getPixelColour (x, y).getAlpha()));

    return silhouette;
}

void MakersMark::paint (juce::Graphics& g, int editorWidth, int editorHeight, float scale)
{
    // The font follows the scale but never drops below 6: a scale of 0.3 gives 4.2, raised to 6.
    const auto font = EditorFonts::serif (juce::jmax (14.0f * scale, 6.0f));
    const auto textWidth = juce::roundToInt (EditorFonts::textWidth (font, makerName));
    const auto top = editorHeight - markHeight;

    const auto logo = juce::ImageCache::getFromMemory (BinaryData::QuilloryAudio_icon_small_bw_64_png,
                                                       BinaryData::QuilloryAudio_icon_small_bw_64_pngSize);

    if (logo.isValid())
    {
        // The icon box sits 4 pixels left of the text, wherever the text width puts it.
        g.setOpacity (0.75f);
        // Centred placement keeps the logo's proportions inside the 24-pixel square.
        g.drawImage (whiteSilhouette (logo),
                     juce::Rectangle<int> (editorWidth - textWidth - 38, top, iconSize, iconSize).toFloat(),
                     juce::RectanglePlacement::centred);
        g.setOpacity (1.0f);
    }

    g.setColour (juce::Colour (0xff909090));
    g.setFont (font);
    // The text box starts textWidth + 10 from the right edge and is 2 pixels wider than the
    // measured text.
    g.drawText (makerName, juce::Rectangle<int> (editorWidth - textWidth - 10, top, textWidth + 2, markHeight),
                juce::Justification::centredLeft, false);
}
