/*
 * Tests TailFilters, which hold per channel a low-pass section at the high-cut corner and a
 * high-pass section at the low-cut corner. updateCoefficients computes both sections for a rate.
 * filter runs a block and skips the low-pass from 19900 Hz up and the high-pass at 21 Hz and
 * below; below 44.1 kHz the high-cut threshold scales with the rate. process adds a glide from the
 * corners last recorded in lastHighCut and lastLowCut. The tests compare against closed-form
 * formulas, the framework's coefficients and filters, stability and boundedness from 8 kHz to 384
 * kHz, and step-free corner moves.
 */
#include "CaseName.h"
#include "dsp/TailFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    struct Coefficients
    {
        double b0, b1, b2, a1, a2;
    };

    // The Butterworth sections as written down for the tail filters (Q = 1 / sqrt 2).
    Coefficients expectedLowPass (double sampleRate, double f)
    {
        // Bilinear transform with n = cot(πf/fs), and c makes a0 equal to 1. At f = fs/4, n = 1
        // and c = 1/(2+√2) ≈ 0.2929, giving b = 0.2929, 0.5858, 0.2929, a1 = 0 and a2 ≈ 0.1716.
        const double n = 1.0 / std::tan (3.141592653589793 * f / sampleRate);
        const double c = 1.0 / (1.0 + 1.4142135623730951 * n + n * n);
        return { c, 2.0 * c, c, 2.0 * c * (1.0 - n * n), c * (1.0 - 1.4142135623730951 * n + n * n) };
    }

    Coefficients expectedHighPass (double sampleRate, double f)
    {
        // The high-pass uses n = tan(πf/fs) instead of its reciprocal and negates b1; the
        // normalising c has the same form.
        const double n = std::tan (3.141592653589793 * f / sampleRate);
        const double c = 1.0 / (1.0 + 1.4142135623730951 * n + n * n);
        return { c, -2.0 * c, c, 2.0 * c * (n * n - 1.0), c * (1.0 - 1.4142135623730951 * n + n * n) };
    }

    void expectCoefficients (const Biquad& filter, const Coefficients& e)
    {
        // getCoefficients() returns by value: keep the object alive while its array is read.
        const auto coefficients = filter.getCoefficients();
        // The section stores floats, so the double formulas are narrowed and compared within
        // EXPECT_FLOAT_EQ's four-ulp margin.
        const auto* c = coefficients.coefficients;
        EXPECT_FLOAT_EQ (c[0], (float) e.b0);
        EXPECT_FLOAT_EQ (c[1], (float) e.b1);
        EXPECT_FLOAT_EQ (c[2], (float) e.b2);
        EXPECT_FLOAT_EQ (c[3], (float) e.a1);
        EXPECT_FLOAT_EQ (c[4], (float) e.a2);
    }

    /** True when the filters changed a stereo noise burst on either channel. */
    bool filtersChangeSignal (TailFilters& filters, float highCut, float lowCut)
    {
        // A fixed seed gives every case the same noise. The comparison below is exact, so any
        // active section, however weak, counts as a change.
        juce::Random random (7);
        std::vector<float> left (512), right (512);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = random.nextFloat() - 0.5f;
            right[i] = random.nextFloat() - 0.5f;
        }

        const auto originalLeft = left, originalRight = right;
        float* channels[] = { left.data(), right.data() };
        // Always at 44.1 kHz. filter is given the corners again because it decides from them which
        // sections to run.
        filters.updateCoefficients (highCut, lowCut, 44100.0);
        filters.filter ({ channels, 2, 512 }, highCut, lowCut);
        return left != originalLeft || right != originalRight;
    }
}

TEST (TailFilters, CoefficientsFollowTheButterworthFormulas)
{
    struct Case
    {
        double sampleRate;
        float highCut, lowCut;
    };
    const Case cases[] = { { 44100.0, 8000.0f, 120.0f }, { 48000.0, 1000.0f, 1000.0f }, { 96000.0, 19899.0f, 21.5f }, { 44100.0, 4000.0f, 400.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz: " << c.highCut << " / " << c.lowCut);
        TailFilters filters;
        filters.updateCoefficients (c.highCut, c.lowCut, c.sampleRate);

        // Both channels must hold the same coefficients.
        for (auto* f : { &filters.highCutL, &filters.highCutR })
            expectCoefficients (*f, expectedLowPass (c.sampleRate, c.highCut));

        for (auto* f : { &filters.lowCutL, &filters.lowCutR })
            expectCoefficients (*f, expectedHighPass (c.sampleRate, c.lowCut));
    }
}

TEST (TailFilters, FilterOnlyInsideTheirThresholds)
{
    struct Case
    {
        float highCut, lowCut;
        bool changes;
    };
    // These cases pin the thresholds: a high cut of 19899 filters while 19900 and above does not,
    // and a low cut of 21 passes through while 21.5 filters.
    const Case cases[] = {
        { 20000.0f, 20.0f, false },
        { 19900.0f, 20.0f, false },
        { 19899.0f, 20.0f, true },
        { 20000.0f, 21.0f, false },
        { 20000.0f, 21.5f, true },
        { 19950.0f, 20.0f, false },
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
    // A corner above the threshold is still recorded and its coefficients are still computed, even
    // though the section is skipped.
    EXPECT_EQ (filters.lastHighCut, 19950.0f);
    expectCoefficients (filters.highCutL, expectedLowPass (44100.0, 19950.0));

    EXPECT_TRUE (filtersChangeSignal (filters, 19000.0f, 20.0f));
    expectCoefficients (filters.highCutL, expectedLowPass (44100.0, 19000.0));
}

TEST (TailFilters, ClearForgetsCornersSoTheNextRateIsPickedUp)
{
    TailFilters filters;
    filters.updateCoefficients (8000.0f, 300.0f, 44100.0);
    filters.clear();
    // clear sets the recorded corners back to the open ends, 20000 and 20, so the same corners at
    // a new rate are computed again rather than taken as unchanged.
    EXPECT_EQ (filters.lastHighCut, 20000.0f);
    EXPECT_EQ (filters.lastLowCut, 20.0f);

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
    // One filter object per channel and per type, since each IIRFilter keeps its own state.
    juce::IIRFilter lowPass[2], highPass[2];

    for (int ch = 0; ch < 2; ++ch)
    {
        lowPass[ch].setCoefficients (juce::IIRCoefficients::makeLowPass (48000.0, 6000.0));
        highPass[ch].setCoefficients (juce::IIRCoefficients::makeHighPass (48000.0, 250.0));
    }

    juce::Random random (3);

    // Twenty blocks of 333 samples carry the filter state across many block boundaries.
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
        filters.filter ({ channels, 2, 333 }, 6000.0f, 250.0f);

        for (auto [ch, samples] : { std::pair { 0, expectedLeft.data() }, std::pair { 1, expectedRight.data() } })
        {
            // The reference runs in place on the copies: low-pass first, then high-pass, as filter
            // does.
            lowPass[ch].processSamples (samples, 333);
            highPass[ch].processSamples (samples, 333);
        }

        for (size_t i = 0; i < left.size(); ++i)
        {
            // Checked within 1.0e-6 rather than bit for bit.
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
    // With one channel the right pointer is there but must stay untouched.
    filters.filter ({ channels, 1, 64 }, 2000.0f, 500.0f);

    EXPECT_NE (left, std::vector<float> (64, 1.0f));
    EXPECT_EQ (right, std::vector<float> (64, 1.0f));
}

namespace
{
    /** A second-order section is stable when both poles lie inside the unit circle. Worked out
        in double: at 384 kHz the lowest low-cut corners sit 6e-8 inside the limit, less than
        single precision can tell from 2. */
    bool isStable (const Biquad& f)
    {
        const double a1 = f.a1, a2 = f.a2;
        // These are the triangle conditions for z² + a1·z + a2. For example, a1 = 0 and a2 =
        // 0.1716 pass both.
        return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
    }

    bool sameCoefficients (const Biquad& f, const juce::IIRCoefficients& c)
    {
        // The five stored floats, in the order b0, b1, b2, a1, a2, must equal the framework's
        // first five coefficients byte for byte.
        const float held[] = { f.b0, f.b1, f.b2, f.a1, f.a2 };
        return std::memcmp (held, c.coefficients, sizeof (held)) == 0;
    }

    std::vector<float> noiseBlock (int n, juce::int64 seed)
    {
        juce::Random random (seed);
        std::vector<float> samples ((size_t) n);
        for (auto& s : samples)
            s = random.nextFloat() * 2.0f - 1.0f;
        return samples;
    }

    /** Every corner the knob can reach in steps of `step` Hz, both ends included. */
    std::vector<float> cornersOf (float lowest, float highest, float step)
    {
        std::vector<float> corners;
        // With these steps the float sum stays exact. The top corner is pushed after the loop, so
        // it is always included: 1000 to 20000 in steps of 10 gives 1901 corners.
        for (float f = lowest; f < highest; f += step)
            corners.push_back (f);
        corners.push_back (highest);
        return corners;
    }

    struct RateCase
    {
        double rate;
    };

    void PrintTo (const RateCase& c, std::ostream* os) { *os << c.rate << " Hz"; }

    class TailFiltersAtRate : public testing::TestWithParam<RateCase>
    {
    };
}

TEST_P (TailFiltersAtRate, HoldOnlyStableSectionsForEveryCorner)
{
    // At low rates a 20 kHz knob lies above Nyquist, so only the rate-scaled corner keeps these
    // sections stable.
    const double rate = GetParam().rate;

    for (float highCut : cornersOf (1000.0f, 20000.0f, 10.0f))
    {
        TailFilters filters;
        filters.updateCoefficients (highCut, 20.0f, rate);
        ASSERT_TRUE (isStable (filters.highCutL)) << "high cut " << highCut << ": a1 " << filters.highCutL.a1 << " a2 " << filters.highCutL.a2;
        ASSERT_TRUE (isStable (filters.highCutR)) << "high cut " << highCut;
    }

    for (float lowCut : cornersOf (20.0f, 1000.0f, 0.5f))
    {
        TailFilters filters;
        filters.updateCoefficients (20000.0f, lowCut, rate);
        ASSERT_TRUE (isStable (filters.lowCutL)) << "low cut " << lowCut << ": a1 " << filters.lowCutL.a1 << " a2 " << filters.lowCutL.a2;
    }
}

TEST_P (TailFiltersAtRate, KeepFullScaleNoiseBoundedAtEveryCorner)
{
    // Even a stable section near Nyquist rings; what it must not do is grow.
    const double rate = GetParam().rate;
    // The output may ring above the input's peak of 1, so the bound of 4 only catches growth.
    const auto input = noiseBlock (4096, 11);

    for (float highCut : cornersOf (1000.0f, 20000.0f, 250.0f))
    {
        TailFilters filters;
        auto left = input, right = input;
        float* channels[] = { left.data(), right.data() };
        filters.updateCoefficients (highCut, 21.5f, rate);
        filters.filter ({ channels, 2, 4096 }, highCut, 21.5f);

        float loudest = 0.0f;
        for (float s : left)
            loudest = std::isfinite (s) ? juce::jmax (loudest, std::abs (s)) : INFINITY;

        ASSERT_LT (loudest, 4.0f) << "high cut " << highCut;
    }
}

INSTANTIATE_TEST_SUITE_P (, TailFiltersAtRate,
                          testing::Values (RateCase { 8000.0 }, RateCase { 11025.0 }, RateCase { 16000.0 },
                                           RateCase { 22050.0 }, RateCase { 32000.0 }, RateCase { 44100.0 },
                                           RateCase { 48000.0 }, RateCase { 88200.0 }, RateCase { 96000.0 },
                                           RateCase { 176400.0 }, RateCase { 192000.0 }, RateCase { 352800.0 },
                                           RateCase { 384000.0 }),
                          testing_support::CaseName());

TEST (TailFilters, HighCutBelow44kOpensAtTheSameShareOfTheRateAsAt44k)
{
    // 19900 Hz is 0.4512 of 44.1 kHz: below that rate the high cut opens at the same fraction,
    // and the coefficients it holds never come closer to Nyquist than 20 kHz does at 44.1 kHz.
    struct Case
    {
        double rate;
        float filtersBelow, opensFrom;
    };
    // 19900/44100 ≈ 0.45125 of the rate. At 22050 Hz that is 9950, at 32000 Hz 14440, and at 8000
    // Hz 3609.98, which rounds to 3610.
    const Case cases[] = { { 22050.0, 9949.0f, 9950.0f }, { 32000.0, 14439.0f, 14440.0f }, { 8000.0, 3609.0f, 3610.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        TailFilters filters;
        const auto input = noiseBlock (512, 5);

        for (auto [highCut, changes] : { std::pair { c.filtersBelow, true }, std::pair { c.opensFrom, false }, std::pair { 20000.0f, false } })
        {
            auto left = input;
            float* channels[] = { left.data() };
            // One filters object serves all three corners, each updateCoefficients replacing the
            // last.
            filters.updateCoefficients (highCut, 20.0f, c.rate);
            filters.filter ({ channels, 1, 512 }, highCut, 20.0f);
            EXPECT_EQ (left != input, changes) << "high cut " << highCut;
        }

        filters.updateCoefficients (20000.0f, 20.0f, c.rate);
        // At 20 kHz the held low-pass equals the framework's low-pass at 20000 × rate / 44100, for
        // example 10000 Hz at 22050 Hz.
        const auto top = juce::IIRCoefficients::makeLowPass (c.rate, 20000.0 * c.rate / 44100.0);
        EXPECT_NEAR (filters.highCutL.a1, top.coefficients[3], 1.0e-6f);
        EXPECT_NEAR (filters.highCutL.a2, top.coefficients[4], 1.0e-6f);
    }
}

TEST (TailFilters, FromFortyFourKilohertzUpEveryCornerKeepsTheFrameworkCoefficientsBitForBit)
{
    juce::Random random (17);

    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        // From 44.1 kHz up the corner is not scaled: every whole-hertz corner and 2000 random ones
        // must match the framework's floats exactly.
        auto corners = cornersOf (1000.0f, 20000.0f, 1.0f);
        for (int i = 0; i < 2000; ++i)
            corners.push_back (1000.0f + random.nextFloat() * 19000.0f);

        TailFilters filters;

        for (float highCut : corners)
        {
            filters.updateCoefficients (highCut, 20.0f, rate);
            ASSERT_TRUE (sameCoefficients (filters.highCutL, juce::IIRCoefficients::makeLowPass (rate, highCut)))
                << rate << " Hz, high cut " << highCut;
        }

        // Corners from 20.25 Hz up: the coefficients are computed and compared even below the 21
        // Hz threshold, where filter would skip the section.
        for (float lowCut : cornersOf (20.25f, 1000.0f, 0.25f))
        {
            filters.updateCoefficients (20000.0f, lowCut, rate);
            ASSERT_TRUE (sameCoefficients (filters.lowCutL, juce::IIRCoefficients::makeHighPass (rate, lowCut)))
                << rate << " Hz, low cut " << lowCut;
        }
    }
}

TEST (TailFilters, FromFortyFourKilohertzUpTheOutputIsTheFrameworkSectionsBitForBit)
{
    // The framework's coefficients in the same section, switched in below 19900 Hz and above
    // 21 Hz, at every rate from 44.1 kHz up.
    const auto input = noiseBlock (1024, 23);
    auto corners = cornersOf (1000.0f, 20000.0f, 97.0f);
    corners.insert (corners.end(), { 19899.0f, 19899.99f, 19900.0f, 19950.0f });

    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (float highCut : corners)
        {
            // Below 10 kHz the low cut follows the high cut, for example 1000 gives 71.5 Hz. Above
            // that it is 20 Hz, so the high-pass is skipped; this covers each section alone and
            // both together.
            const float lowCut = highCut < 10000.0f ? 21.5f + highCut / 20.0f : 20.0f;
            TailFilters filters;
            auto left = input;
            float* channels[] = { left.data() };
            filters.updateCoefficients (highCut, lowCut, rate);
            filters.filter ({ channels, 1, 1024 }, highCut, lowCut);

            Biquad lowPass, highPass;
            lowPass.setCoefficients (juce::IIRCoefficients::makeLowPass (rate, highCut));
            highPass.setCoefficients (juce::IIRCoefficients::makeHighPass (rate, lowCut));
            auto expected = input;
            for (auto& s : expected)
            {
                // The reference applies the same switch rules: low-pass only below 19900 Hz,
                // high-pass only above 21 Hz.
                if (highCut < 19900.0f) s = lowPass.process (s);
                if (lowCut > 21.0f) s = highPass.process (s);
            }

            // Byte comparison: filter must produce the same float arithmetic in the same order as
            // Biquad::process.
            ASSERT_EQ (0, std::memcmp (left.data(), expected.data(), sizeof (float) * left.size()))
                << rate << " Hz, high cut " << highCut << ", low cut " << lowCut;
        }
    }
}

TEST (TailFilters, ProcessMakesTheCoefficientsForThePreparedRateThenFilters)
{
    BlockSettings settings;
    settings.highCut = 6000.0f;
    settings.lowCut = 250.0f;

    for (double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        TailFilters filters;
        filters.prepare (rate, 512);
        auto left = noiseBlock (512, 29), right = noiseBlock (512, 31);
        const auto input = left;
        float* channels[] = { left.data(), right.data() };
        // No updateCoefficients call first: process computes the coefficients itself from the rate
        // given to prepare.
        filters.process ({ channels, 2, 512 }, settings);

        expectCoefficients (filters.highCutL, expectedLowPass (rate, 6000.0));
        expectCoefficients (filters.lowCutR, expectedHighPass (rate, 250.0));
        EXPECT_NE (left, input);
    }
}

namespace
{
    /** Where a sine running through several calls of largestStep stands. */
    struct SineRun
    {
        // Keeps the sine's phase and the last output between calls, so steps across call
        // boundaries are measured too.
        int position = 0;
        float lastOutput = 0.0f;
    };

    /** Runs `blocks` blocks of 100 samples of a 440 Hz sine through `filters` at 48 kHz with
        the given corners; returns how far the output's largest step between neighbouring
        samples went. */
    float largestStep (TailFilters& filters, float highCut, float lowCut, int blocks, SineRun& run)
    {
        BlockSettings settings;
        settings.highCut = highCut;
        settings.lowCut = lowCut;
        float largest = 0.0f;
        int& position = run.position;
        float& last = run.lastOutput;

        for (int block = 0; block < blocks; ++block)
        {
            std::vector<float> left (100), right (100);

            for (size_t i = 0; i < left.size(); ++i, ++position)
                left[i] = right[i] = 0.25f * (float) std::sin (2.0 * 3.141592653589793 * 440.0 * position / 48000.0);

            float* channels[] = { left.data(), right.data() };
            filters.process ({ channels, 2, 100 }, settings);

            for (float x : left)
            {
                largest = juce::jmax (largest, std::abs (x - last));
                last = x;
            }
        }

        return largest;
    }
}

TEST (TailFilters, MovedCornersGlideFor50MillisecondsAndEndOnTheKnobsCoefficients)
{
    // A sine of 440 Hz at 0.25 moves at most 0.0144 between samples at 48 kHz: a corner that
    // jumped, or a filter that stepped in at its edge, would step far beyond that.
    TailFilters filters;
    filters.prepare (48000.0, 100);
    filters.clear();
    SineRun run;
    // Ten blocks at the open corners settle the state before the move under test.
    largestStep (filters, 20000.0f, 20.0f, 10, run);

    // The limit of 0.02 is just above the sine's own 0.0144 per sample, so any jump in the corners
    // would exceed it.
    EXPECT_LT (largestStep (filters, 1000.0f, 1000.0f, 30, run), 0.02f);
    EXPECT_EQ (filters.lastHighCut, 1000.0f);   // 50 ms are 24 blocks of 100 samples
    EXPECT_EQ (filters.lastLowCut, 1000.0f);
    const auto lowPass = juce::IIRCoefficients::makeLowPass (48000.0, 1000.0);
    const auto highPass = juce::IIRCoefficients::makeHighPass (48000.0, 1000.0);
    // Once the glide ends, the sections hold the framework's coefficients for the target exactly,
    // not the last glide step's.
    EXPECT_EQ (std::memcmp (filters.highCutR.getCoefficients().coefficients, lowPass.coefficients, sizeof (lowPass.coefficients)), 0);
    EXPECT_EQ (std::memcmp (filters.lowCutR.getCoefficients().coefficients, highPass.coefficients, sizeof (highPass.coefficients)), 0);

    // Opening the corners again must glide just as smoothly.
    EXPECT_LT (largestStep (filters, 20000.0f, 20.0f, 30, run), 0.02f);
}

TEST (TailFilters, CornersSetBeforeTheFirstBlockTakeNoGlide)
{
    TailFilters filters;
    filters.prepare (48000.0, 100);
    filters.clear();
    SineRun run;
    // After a clear the first block takes its corners at once; after one block the recorded
    // corners already equal them.
    largestStep (filters, 5000.0f, 300.0f, 1, run);
    EXPECT_EQ (filters.lastHighCut, 5000.0f);
    EXPECT_EQ (filters.lastLowCut, 300.0f);
}
