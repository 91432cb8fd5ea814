#pragma once

#include <juce_graphics/juce_graphics.h>

/** Quillory's logo and name in the bottom-right corner of the editor. */
class MakersMark
{
public:
    static constexpr const char* makerName = "Quillory Audio";

    static void paint (juce::Graphics&, int editorWidth, int editorHeight, float scale);

    /** The logo as a white shape: the source's alpha with every colour replaced by white. */
    static juce::Image whiteSilhouette (const juce::Image& logo);
};
