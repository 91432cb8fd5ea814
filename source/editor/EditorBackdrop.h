#pragma once

#include <juce_graphics/juce_graphics.h>

/** The bottom layer of the editor: the header strip, the background art over the body and the
    rule that sets the mode-button column apart. */
class EditorBackdrop
{
public:
    /** Where the art cannot be decoded, the body is a flat dark fill instead. */
    static void paint (juce::Graphics&, const juce::Image& background, int width, int height, int headerHeight);

    /** The embedded background art, decoded once and then held by the image cache. */
    static juce::Image backgroundImage();
};
