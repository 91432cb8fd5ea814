#pragma once

#include <juce_graphics/juce_graphics.h>

/** The knob filmstrip: one knob drawn at every position of its travel, frames stacked from
    the minimum at the top to the maximum at the bottom. The light stays put; the pointer dot
    and the scalloped cap turn together. */
namespace art::knobstrip
{
    constexpr int frameSize = 100;
    constexpr int frameCount = 100;
    constexpr float firstAngleDegrees = -130.0f;   // clockwise from straight up
    constexpr float sweepDegrees = 260.0f;
    constexpr float pointerRadius = 37.0f;   // pointer dot centre, from the frame centre
    constexpr float outerRadius = 45.4f;   // everything further out is transparent

    /** Where the pointer of frame `frame` stands, in degrees clockwise from straight up. */
    inline float pointerAngleDegrees (int frame)
    {
        return firstAngleDegrees + sweepDegrees * (float) frame / (float) (frameCount - 1);
    }

    /** The strip, frameSize wide and frameSize × frameCount high, ARGB. */
    juce::Image render();
}
