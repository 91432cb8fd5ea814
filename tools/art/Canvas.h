#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{
    /** The background's pixel grid and the design space it is composed in.

        The editor stretches the picture into its body without keeping the aspect ratio (at the
        default size, 3292 × 1312 pixels land on 900 × 524). Everything is therefore laid out in
        design units that match the body at that size, and only mapped to pixels at the end, so
        that circles and letters look right where the picture is actually seen. */
    struct Canvas
    {
        static constexpr int width = 3292;
        static constexpr int height = 1312;
        static constexpr float designWidth = 900.0f;
        static constexpr float designHeight = 524.0f;
        static constexpr float pixelsPerUnitX = (float) width / designWidth;
        static constexpr float pixelsPerUnitY = (float) height / designHeight;

        /** Design units to pixels. */
        static juce::AffineTransform toPixels()
        {
            return juce::AffineTransform::scale (pixelsPerUnitX, pixelsPerUnitY);
        }

        /** The design-space position of a point inside the pixel grid. */
        static juce::Point<float> toDesign (float px, float py)
        {
            return { px / pixelsPerUnitX, py / pixelsPerUnitY };
        }

        /** The vanishing point of the corridor, in design units. */
        static constexpr float vanishingX = 452.0f;
        static constexpr float vanishingY = 236.0f;
    };
}
