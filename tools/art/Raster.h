#pragma once

#include "ArtMath.h"

#include <juce_graphics/juce_graphics.h>

/** Coverage masks, distance fields and blurs: the raster steps between JUCE's vector
    drawing and the per-pixel shading of the artwork. */
namespace art::raster
{
    /** The path's anti-aliased coverage (0..1) on a width × height grid. */
    FloatPlane coverage (const juce::Path& path, int width, int height);

    /** For every pixel whose coverage is at least one half, the distance to the nearest pixel
        outside the shape; 0 outside. Pixels are spacingX wide and spacingY high. */
    FloatPlane distanceInside (const FloatPlane& mask, float spacingX, float spacingY);

    /** For every pixel outside the shape, the distance to the nearest pixel inside it; 0 inside. */
    FloatPlane distanceOutside (const FloatPlane& mask, float spacingX, float spacingY);

    /** An approximately Gaussian blur (three box passes per axis) with the given radii in pixels. */
    void blur (FloatPlane& plane, int radiusX, int radiusY);
    void blur (RgbBuffer& buffer, int radiusX, int radiusY);

    /** Rebuilds a path from its flattened outlines, each turned to the same winding direction,
        so that overlapping pieces fill as their union under the non-zero rule. */
    juce::Path withUniformWinding (const juce::Path& path);
}
