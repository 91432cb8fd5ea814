#include "EditorFonts.h"

#include "VeskFontData.h"

namespace
{
    bool isGeorgiaInstalled()
    {
        static const bool installed = juce::Font::findAllTypefaceNames().contains (EditorFonts::serifFamily);
        return installed;
    }

    juce::Typeface::Ptr loadTypeface (const char* data, int size)
    {
        auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        // An undecodable font yields a nameless typeface; the framework's fallback then draws better.
        return face != nullptr && face->getName().isNotEmpty() ? face : nullptr;
    }

    juce::Typeface::Ptr gelasio (bool bold)
    {
        // Loaded once per process: typefaces are shared by every editor instance.
        static const auto regular = loadTypeface (VeskFontData::gelasiolatin400normal_woff, VeskFontData::gelasiolatin400normal_woffSize);
        static const auto boldFace = loadTypeface (VeskFontData::gelasiolatin700normal_woff, VeskFontData::gelasiolatin700normal_woffSize);
        return bold ? boldFace : regular;
    }
}

juce::Font EditorFonts::serif (float height, bool bold)
{
    const auto requested = make (serifFamily, height, bold ? juce::Font::bold : juce::Font::plain);

    // Carrying the typeface inside the font makes the mapping independent of which
    // look-and-feel the framework happens to consult when it resolves a family name.
    if (auto face = standInFor (requested))
        return make (face).withHeight (height);

    return requested;
}

juce::Font EditorFonts::sans (float height, int styleFlags)
{
    return make (height, styleFlags);
}

float EditorFonts::textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

juce::Typeface::Ptr EditorFonts::standInFor (const juce::Font& font)
{
    if (font.getTypefaceName() != serifFamily || isGeorgiaInstalled())
        return nullptr;

    return gelasio (font.isBold());
}
