/*
 * Loads both weights of the fallback typeface from embedded WOFF data. Checks that JUCE reports
 * the expected family and style, that the faces produce glyph outlines for the editor's captions,
 * and that the bold cut sets wider text. load and widthOf wrap typeface creation and the editor's
 * own font helpers, so the tests build and measure text the way the editor does.
 */
#include "editor/EditorFonts.h"

#include <VeskFontData.h>

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
    // One embedded face, with the style name JUCE must report for it.
    struct Face
    {
        const char* data;
        int size;
        const char* style;
    };

    const Face faces[] = {
        { VeskFontData::gelasiolatin400normal_woff, VeskFontData::gelasiolatin400normal_woffSize, "Regular" },
        { VeskFontData::gelasiolatin700normal_woff, VeskFontData::gelasiolatin700normal_woffSize, "Bold" },
    };

    juce::Typeface::Ptr load (const Face& face)
    {
        return juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
    }

    float widthOf (const juce::Typeface::Ptr& typeface, const juce::String& text)
    {
        // Width of the text at height 20, as the editor's helper measures it.
        return EditorFonts::textWidth (EditorFonts::make (typeface).withHeight (20.0f), text);
    }
}

TEST (FallbackTypeface, BothWeightsLoadFromMemory)
{
    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.style);
        const auto typeface = load (face);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Gelasio");
        EXPECT_EQ (typeface->getStyle(), face.style);
    }
}

TEST (FallbackTypeface, DrawsTheEditorsCaptions)
{
    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.style);
        const auto typeface = load (face);
        ASSERT_NE (typeface, nullptr);

        juce::GlyphArrangement glyphs;
        // Lays the caption out on one line, starting at x 0 with its baseline at y 20.
        glyphs.addLineOfText (EditorFonts::make (typeface).withHeight (20.0f), "ROOM SIZE Quillory Audio 0123", 0.0f, 20.0f);
        juce::Path outlines;
        glyphs.createPath (outlines);

        // Bounds at least 100 wide and 10 high show that real glyph outlines were produced, not an
        // empty path.
        EXPECT_GT (outlines.getBounds().getWidth(), 100.0f);
        EXPECT_GT (outlines.getBounds().getHeight(), 10.0f);
    }
}

TEST (FallbackTypeface, BoldIsTheHeavierCut)
{
    const auto regular = load (faces[0]), bold = load (faces[1]);
    ASSERT_TRUE (regular != nullptr && bold != nullptr);
    // The same word must come out wider in bold at the same height.
    EXPECT_GT (widthOf (bold, "PHANTOM"), widthOf (regular, "PHANTOM"));
}
