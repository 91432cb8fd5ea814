#pragma once

#include "ArtMath.h"

/** The chrome wordmark: VESK at the lower left, REVERB at the upper right, and the sweeping
    band between them, each with a soft shadow, a bevelled mirror face and sides extruded
    towards the corridor's vanishing point. */
namespace art::lettering
{
    /** Draws the wordmark over a tone-mapped picture (display values 0..1) of the canvas's size. */
    void composite (RgbBuffer& picture);
}
