#pragma once

#include <juce_graphics/juce_graphics.h>

/** The knob filmstrip: one knob drawn at every position of its travel, frames stacked from
    the minimum at the top to the maximum at the bottom. The light stays put; the pointer line
    and the scalloped cap turn together, and a lit arc in the centre disc grows from the start
    of the travel to the pointer, so the position reads at a glance even on the smallest knob. */
namespace art::knobstrip
{
    constexpr int frameSize = 100;
    constexpr int frameCount = 100;
    constexpr float firstAngleDegrees = -130.0f;   // clockwise from straight up
    constexpr float sweepDegrees = 260.0f;
    constexpr float pointerInner = 25.0f, pointerOuter = 37.5f;   // the pointer line's ends, from the frame centre
    constexpr float pointerHalfWidth = 2.4f;
    constexpr float arcInner = 16.0f, arcOuter = 20.5f;   // the value arc's edges
    constexpr float outerRadius = 45.4f;   // everything further out is transparent

    /** Where the pointer of frame `frame` stands, in degrees clockwise from straight up. */
    inline float pointerAngleDegrees (int frame)
    {
        return firstAngleDegrees + sweepDegrees * (float) frame / (float) (frameCount - 1);
    }

    /** The strip, frameSize wide and frameSize × frameCount high, ARGB. */
    juce::Image render();
}
