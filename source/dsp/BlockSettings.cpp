#include "BlockSettings.h"

#include <cmath>
#include <limits>

ReverbCore::Parameters BlockSettings::reverbParameters() const noexcept
{
    ReverbCore::Parameters p;
    p.roomSize = roomSize;
    p.damping = damping;
    p.wetLevel = wetLevel;
    p.dryLevel = 1.0f - wetLevel;
    p.width = width;
    p.freezeMode = 0.0f;

    if (ghost || phantom)
        p.dryLevel = 0.0f;

    if (phantom)
        p.wetLevel = 1.0f;

    if (freeze)
    {
        p.wetLevel = 1.0f;
        p.dryLevel = 0.0f;
        p.freezeMode = 1.0f;
    }

    return p;
}

double BlockSettings::tailLengthSeconds() const noexcept
{
    if (freeze)
        return std::numeric_limits<double>::infinity();

    // The stock reverb feeds its combs back with 0.7 + 0.28 * room size; the longest comb
    // (with its stereo spread) is 1640 samples at 44.1 kHz, and the signal loses the feedback
    // gain on every trip round it. Its damping filter has unity gain at DC, so the low end
    // decays no faster than that.
    constexpr double longestCombSeconds = 1640.0 / 44100.0;
    constexpr double allPassSeconds = (556.0 + 441.0 + 341.0 + 225.0 + 4 * 23.0) / 44100.0;
    constexpr double minus60dB = 0.001;

    const double feedback = 0.7 + 0.28 * (double) roomSize;
    const double trips = std::log (minus60dB) / std::log (feedback);
    const double reverbTail = trips * longestCombSeconds + allPassSeconds;

    constexpr double longestWarbleSeconds = 0.045;
    return (double) preDelayMs / 1000.0 + reverbTail + longestWarbleSeconds;
}
