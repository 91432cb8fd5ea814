/*
 * Wraps one ReverbCore: each slice first hands it the block's reverb settings, then runs through
 * its stereo or mono path in place.
 */
#include "MainReverb.h"

void MainReverb::prepare (double sampleRate, int)
{
    reverb.setSampleRate (sampleRate);
}

void MainReverb::clear() noexcept
{
    reverb.reset();
}

void MainReverb::process (AudioSlice slice, const BlockSettings& settings) noexcept
{
    reverb.setParameters (settings.reverbParameters());

    if (slice.isStereo())
        reverb.processStereo (slice.channel (0), slice.channel (1), slice.numSamples);
    else
        reverb.processMono (slice.channel (0), slice.numSamples);
}
