#pragma once

#include <juce_graphics/juce_graphics.h>

/** The wordmark's own letterforms: squared, heavy capitals with rounded inner turns, built
    from rectangles, slanted bars and stroked centre lines. Only the letters of the product
    name exist. */
namespace art::letters
{
    /** The outline of one capital (V, E, S, K, R or B) with a cap height of 1, y pointing down,
        starting at x = 0; `advance` receives its width. `condense` narrows the letter without
        thinning its strokes. An unknown letter gives an empty path. */
    juce::Path glyph (char letter, float condense, float& advance);

    /** A word set on one line: cap height 1, tracking `spacing` between letters, slanted by
        `slant` (x shift per unit of height, positive leans right), top-left corner at the origin. */
    juce::Path word (const juce::String& text, float condense, float spacing, float slant);
}
