#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One second-order section in transposed direct form II, the form and coefficients of
    juce::IIRFilter, kept as plain values so that several sections can run side by side in
    one loop. Until it is given coefficients it passes its input unchanged. */
class Biquad
{
public:
    void setCoefficients (const juce::IIRCoefficients& c) noexcept;
    juce::IIRCoefficients getCoefficients() const noexcept;

    void reset() noexcept { s1 = s2 = 0.0f; }

    /** Takes the coefficients a share `t` of the way from `from`'s to `to`'s; at 1 exactly `to`'s. */
    void setCoefficientsBetween (const Biquad& from, const Biquad& to, float t) noexcept
    {
        const float u = 1.0f - t;
        b0 = u * from.b0 + t * to.b0;
        b1 = u * from.b1 + t * to.b1;
        b2 = u * from.b2 + t * to.b2;
        a1 = u * from.a1 + t * to.a1;
        a2 = u * from.a2 + t * to.a2;
    }

    /** Calls `visit (values, count)` with the state kept between samples. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        visit (&s1, 1);
        visit (&s2, 1);
    }

    float process (float x) noexcept
    {
        const float y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
};
