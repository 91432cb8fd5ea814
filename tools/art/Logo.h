#pragma once

#include <juce_graphics/juce_graphics.h>

/** Quillory's round mark: a ring with a quill feather across it whose nib breaks out of the
    ring at the lower right, like the tail of a Q. */
namespace art::logo
{
    enum class Variant
    {
        colour,   // orange ring, charcoal disc, cream quill
        blackAndGrey   // black ring and grey quill on transparency; the disc stays clear
    };

    constexpr int size = 64;   ///< the size it is designed at, and the plug-in's copy

    /** The mark, `pixels` × `pixels`, ARGB (the desktop's icons are the same drawing at the
        usual icon sizes). */
    juce::Image render (Variant variant, int pixels = size);
}
