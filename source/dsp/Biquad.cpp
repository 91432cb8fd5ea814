/*
 * Copies juce's already normalised coefficients in and out; the 1.0 passed back keeps them
 * unscaled.
 */
#include "Biquad.h"

void Biquad::setCoefficients (const juce::IIRCoefficients& c) noexcept
{
    b0 = c.coefficients[0];
    b1 = c.coefficients[1];
    b2 = c.coefficients[2];
    a1 = c.coefficients[3];
    a2 = c.coefficients[4];
}

juce::IIRCoefficients Biquad::getCoefficients() const noexcept
{
    return juce::IIRCoefficients (b0, b1, b2, 1.0, a1, a2);
}
