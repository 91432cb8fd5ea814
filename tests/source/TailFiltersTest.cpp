/*
 * Checks TailFilters, which holds a low-pass (high cut) and a high-pass (low cut) section for each
 * of the left and right channels. The sections are compared against hand-written Butterworth
 * formulas and against juce::IIRFilter. expectedLowPass and expectedHighPass compute reference
 * coefficients, expectCoefficients compares one section with them, and filtersChangeSignal runs a
 * seeded noise burst through the filters to see whether they act at all. The tests cover the
 * formulas, the corner thresholds that switch filtering on, corner reset by clear(),
 * sample-accurate agreement across blocks, and mono processing.
 */
#include "TailFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Normalised biquad coefficients in the order b0, b1, b2, a1, a2, with a0 divided out.
    struct Coefficients { double b0, b1, b2, a1, a2; };

    // The Butterworth sections as written down for the tail filters (Q = 1 / sqrt 2).
    Coefficients expectedLowPass (double sampleRate, double f)
    {
        // n is the cotangent of pi f / fs. At f = fs / 4, n = 1 and c = 1 / (2 + sqrt 2), about
        // 0.2929, giving b = 0.2929, 0.5858, 0.2929, a1 = 0 and a2 about 0.1716.
        const double n = 1.0 / std::tan (3.141592653589793 * f / sampleRate);
        const double c = 1.0 / (1.0 + 1.4142135623730951 * n + n * n);
        return { c, 2.0 * c, c, 2.0 * c * (1.0 - n * n), c * (1.0 - 1.4142135623730951 * n + n * n) };
    }

    Coefficients expectedHighPass (double sampleRate, double f)
    {
        // Same as the low-pass, but with n = tan rather than its reciprocal and b1 negated. At f =
        // fs / 4 the only change is b1 = -0.5858.
        const double n = std::tan (3.141592653589793 * f / sampleRate);
        const double c = 1.0 / (1.0 + 1.4142135623730951 * n + n * n);
        return { c, -2.0 * c, c, 2.0 * c * (n * n - 1.0), c * (1.0 - 1.4142135623730951 * n + n * n) };
    }

    void expectCoefficients (const Biquad& filter, const Coefficients& e)
    {
        // getCoefficients() returns by value: keep the object alive while its array is read.
        const auto coefficients = filter.getCoefficients();
        const auto* c = coefficients.coefficients;
        // Compared in single precision, within a few units in the last place.
        EXPECT_FLOAT_EQ (c[0], (float) e.b0);
        EXPECT_FLOAT_EQ (c[1], (float) e.b1);
        EXPECT_FLOAT_EQ (c[2], (float) e.b2);
        EXPECT_FLOAT_EQ (c[3], (float) e.a1);
        EXPECT_FLOAT_EQ (c[4], (float) e.a2);
    }

    /** True when the filters changed a stereo noise burst on either channel. */
    bool filtersChangeSignal (TailFilters& filters, float highCut, float lowCut)
    {
        // A fixed seed makes the burst identical on every call, with values from about -0.5 to
        // 0.5.
        juce::Random random (7);
        std::vector<float> left (512), right (512);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = random.nextFloat() - 0.5f;
            right[i] = random.nextFloat() - 0.5f;
        }

        const auto originalLeft = left, originalRight = right;
        float* channels[] = { left.data(), right.data() };
        filters.updateCoefficients (highCut, lowCut, 44100.0);
        filters.process (channels, 2, 512, highCut, lowCut);
        // Any sample that differs at all counts as a change.
        return left != originalLeft || right != originalRight;
    }
}

TEST (TailFilters, CoefficientsFollowTheButterworthFormulas)
{
    struct Case { double sampleRate; float highCut, lowCut; };
    // Includes equal corners and corners just inside the thresholds, at three sample rates.
    const Case cases[] = { { 44100.0, 8000.0f, 120.0f }, { 48000.0, 1000.0f, 1000.0f },
                           { 96000.0, 19899.0f, 21.5f }, { 44100.0, 4000.0f, 400.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz: " << c.highCut << " / " << c.lowCut);
        TailFilters filters;
        filters.updateCoefficients (c.highCut, c.lowCut, c.sampleRate);

        // Both channels' sections must hold the same coefficients.
        for (auto* f : { &filters.highCutL, &filters.highCutR })
            expectCoefficients (*f, expectedLowPass (c.sampleRate, c.highCut));

        for (auto* f : { &filters.lowCutL, &filters.lowCutR })
            expectCoefficients (*f, expectedHighPass (c.sampleRate, c.lowCut));
    }
}

TEST (TailFilters, FilterOnlyInsideTheirThresholds)
{
    struct Case { float highCut, lowCut; bool changes; };
    // The table pins the thresholds. A high cut of 19900 or more and a low cut of 21 or less leave
    // the signal untouched, while 19899 and 21.5 filter.
    const Case cases[] = {
        { 20000.0f, 20.0f, false }, { 19900.0f, 20.0f, false }, { 19899.0f, 20.0f, true },
        { 20000.0f, 21.0f, false }, { 20000.0f, 21.5f, true },  { 19950.0f, 20.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.highCut << " / " << c.lowCut);
        TailFilters filters;
        EXPECT_EQ (filtersChangeSignal (filters, c.highCut, c.lowCut), c.changes);
    }
}

TEST (TailFilters, CornerNearTheTopComputesCoefficientsButFiltersOnlyOnceBelowIt)
{
    TailFilters filters;
    EXPECT_FALSE (filtersChangeSignal (filters, 19950.0f, 20.0f));
    // The corner is recorded even though no filtering happened.
    EXPECT_EQ (filters.lastHighCut, 19950.0f);
    // Coefficients for 19950 Hz are computed anyway.
    expectCoefficients (filters.highCutL, expectedLowPass (44100.0, 19950.0));

    EXPECT_TRUE (filtersChangeSignal (filters, 19000.0f, 20.0f));
    // Moving below the threshold both filters the signal and recomputes the coefficients.
    expectCoefficients (filters.highCutL, expectedLowPass (44100.0, 19000.0));
}

TEST (TailFilters, ClearForgetsCornersSoTheNextRateIsPickedUp)
{
    TailFilters filters;
    filters.updateCoefficients (8000.0f, 300.0f, 44100.0);
    filters.clear();
    // clear() resets the remembered corners to 20000 and 20.
    EXPECT_EQ (filters.lastHighCut, 20000.0f);
    EXPECT_EQ (filters.lastLowCut, 20.0f);

    // The same corners at a new rate must still produce 96 kHz coefficients.
    filters.updateCoefficients (8000.0f, 300.0f, 96000.0);
    expectCoefficients (filters.highCutR, expectedLowPass (96000.0, 8000.0));
    expectCoefficients (filters.lowCutR, expectedHighPass (96000.0, 300.0));
}

TEST (TailFilters, SectionsMatchTheFrameworksFilterSampleForSample)
{
    // Both filters on both channels run interleaved in one loop; each channel must still come
    // out as if it had gone through juce::IIRFilter low-pass then high-pass on its own.
    TailFilters filters;
    filters.updateCoefficients (6000.0f, 250.0f, 48000.0);
    // One reference low-pass and high-pass per channel, each keeping its own state across blocks,
    // like the filters under test.
    juce::IIRFilter lowPass[2], highPass[2];

    for (int ch = 0; ch < 2; ++ch)
    {
        lowPass[ch].setCoefficients (juce::IIRCoefficients::makeLowPass (48000.0, 6000.0));
        highPass[ch].setCoefficients (juce::IIRCoefficients::makeHighPass (48000.0, 250.0));
    }

    juce::Random random (3);

    // Twenty blocks of 333 samples carry filter state across block boundaries, so any error in the
    // saved state shows up.
    for (int block = 0; block < 20; ++block)
    {
        std::vector<float> left (333), right (333);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = random.nextFloat() - 0.5f;
            right[i] = random.nextFloat() - 0.5f;
        }

        auto expectedLeft = left, expectedRight = right;
        float* channels[] = { left.data(), right.data() };
        filters.process (channels, 2, 333, 6000.0f, 250.0f);

        for (auto [ch, samples] : { std::pair { 0, expectedLeft.data() }, std::pair { 1, expectedRight.data() } })
        {
            // Low-pass first, then high-pass: the order the filters under test must match.
            lowPass[ch].processSamples (samples, 333);
            highPass[ch].processSamples (samples, 333);
        }

        for (size_t i = 0; i < left.size(); ++i)
        {
            // Stops at the first mismatch rather than reporting thousands of failures.
            ASSERT_NEAR (left[i], expectedLeft[i], 1.0e-6f) << "block " << block << " sample " << i;
            ASSERT_NEAR (right[i], expectedRight[i], 1.0e-6f);
        }
    }
}

TEST (TailFilters, MonoFiltersOnlyTheLeftChannel)
{
    TailFilters filters;
    std::vector<float> left (64, 1.0f), right (64, 1.0f);
    float* channels[] = { left.data(), right.data() };
    filters.updateCoefficients (2000.0f, 500.0f, 44100.0);
    // With one channel, only the first pointer is processed.
    filters.process (channels, 1, 64, 2000.0f, 500.0f);

    // A constant input changes under the high-pass, which removes its steady level, so the left
    // channel must differ while the right stays at 1.
    EXPECT_NE (left, std::vector<float> (64, 1.0f));
    EXPECT_EQ (right, std::vector<float> (64, 1.0f));
}
