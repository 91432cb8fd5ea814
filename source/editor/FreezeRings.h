#pragma once

#include <juce_graphics/juce_graphics.h>

/** The rings that breathe around the Freeze button while the reverb tail is held. */
class FreezeRings
{
public:
    /** One turn of the breathing takes 37.5 refresh ticks, about 1.24 s. */
    static constexpr float phaseStep = 0.1675516f;
    static constexpr float fullTurn = 6.2831855f;

    /** The phase after one refresh tick: it advances and wraps while frozen, and rests at 0 otherwise. */
    static float nextPhase (float phase, bool frozen) noexcept;

    /** Draws the four rings for an editor of the given size. */
    static void paint (juce::Graphics&, int editorWidth, int editorHeight, float phase);

    /** Every pixel the rings can touch at any phase, in the editor's coordinates. */
    static juce::Rectangle<int> area (int editorWidth, int editorHeight);
};
