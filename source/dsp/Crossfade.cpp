#include "Crossfade.h"

#include <algorithm>
#include <cmath>

void Crossfade::prepare (double sampleRate) noexcept
{
    length = std::max (1, (int) std::lround (sampleRate * seconds));
    jumpTo (false);
}

float Crossfade::next() noexcept
{
    if (heading)
        position = std::min (length, position + 1);
    else
        position = std::max (0, position - 1);

    return share();
}

float Crossfade::share() const noexcept
{
    // The ends are returned exactly, so a finished fade leaves either signal bit for bit.
    if (position <= 0)
        return 0.0f;

    if (position >= length)
        return 1.0f;

    constexpr double pi = 3.14159265358979323846;
    return (float) (0.5 - 0.5 * std::cos (pi * (double) position / (double) length));
}
