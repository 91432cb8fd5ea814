#pragma once

#include "ReverbCore.h"

/** Every parameter's real value, read once at the start of a block. */
struct BlockSettings
{
    float roomSize = 0.5f, damping = 0.5f, wetLevel = 0.33f, width = 1.0f;
    float veltEffect = 0.0f, veltSpeed = 2.5f;
    bool ghost = false, phantom = false, reverse = false, freeze = false;
    float preDelayMs = 0.0f, highCut = 20000.0f, lowCut = 20.0f, widthMod = 0.0f;

    /** The host bypasses the plug-in (it has no bypass parameter of its own, so this comes
        from the framework calling processBlockBypassed instead of processBlock). */
    bool bypassed = false;

    /** The reverb settings after the mode overrides: Ghost and Phantom drop the dry signal,
        Phantom drives the wet fully, Freeze holds the tail at full wet with no dry. */
    ReverbCore::Parameters reverbParameters() const noexcept;

    /** Seconds until the tail of these settings has decayed by about 60 dB, including the
        pre-delay and the warble delay; infinite while frozen. */
    double tailLengthSeconds() const noexcept;
};
