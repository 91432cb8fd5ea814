#pragma once

#include "ArtMath.h"

/** The backdrop: a dim concrete corridor with steel portal frames and ceiling lights,
    seen from its middle and receding to the canvas's vanishing point. */
namespace art::corridor
{
    /** Renders the corridor over the whole canvas in linear light (not yet tone-mapped), with
        samplesPerAxis × samplesPerAxis rays per pixel. */
    RgbBuffer render (int samplesPerAxis);
}
