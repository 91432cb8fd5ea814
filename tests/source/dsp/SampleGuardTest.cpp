/*
 * Checks the sample guard on a 1023-sample run built from clean edge values, with one bad value
 * planted at positions in both the vectorised body and the scalar remainder. isClean and isFinite
 * only scan a run. cleanInput repairs each bad sample in place, in its own channel.
 * silenceIfNotFinite zeroes the whole block and reports true only for NaN or infinity. Each bad
 * value carries the isFinite result and the exact bits cleaning must leave, so one parameterised
 * suite covers the scans, the per-sample repair and the whole-block silence.
 */
#include "CaseName.h"
#include "dsp/SampleGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    struct BadValue
    {
        const char* name;
        float value;
        // What isFinite must return with this value in the run; it also decides whether
        // silenceIfNotFinite must leave the block alone.
        bool finite;
        // The exact bits cleanInput must leave. They are compared with memcmp, so the sign of zero
        // counts: the negative subnormal must become -0.0f, not +0.0f.
        float cleanedTo;
    };

    // Values from damagedFrom upwards and subnormals are finite but not clean. isClean must reject
    // them while isFinite and silenceIfNotFinite let them pass; only NaN and the infinities are
    // rejected by every check.
    const BadValue badValues[] = {
        { "NaN", nan, false, 0.0f },
        { "NegativeNaN", -nan, false, 0.0f },
        { "PlusInfinity", inf, false, 0.0f },
        { "MinusInfinity", -inf, false, 0.0f },
        { "PlusTenToThe30", 1.0e30f, true, 0.0f },
        { "MinusTenToThe30", -1.0e30f, true, 0.0f },
        { "LargestFloat", FLT_MAX, true, 0.0f },
        { "TwoToThe32", SampleGuard::damagedFrom, true, 0.0f },
        { "MinusTwoToThe32", -SampleGuard::damagedFrom, true, 0.0f },
        { "LargestSubnormal", std::nextafter (FLT_MIN, 0.0f), true, 0.0f },
        { "NegativeSubnormal", -1.0e-45f, true, -0.0f },
    };

    /** Clean numbers at the edges of what the guard lets through untouched. */
    const float cleanExtremes[] = { 0.0f, -0.0f, FLT_MIN, -FLT_MIN, std::nextafter (SampleGuard::damagedFrom, 0.0f),
                                    -2147483648.0f, 1.0e9f, 1.0f, -0.5f };

    /** Positions that land in the vectorised body and in the scalar remainder of a 1023-sample run. */
    const int positions[] = { 0, 1, 3, 4, 517, 1019, 1020, 1022 };
    constexpr int runLength = 1023;

    // Cycles through the nine clean extremes, so each of them appears many times in both the
    // vectorised body and the remainder.
    std::vector<float> cleanRun()
    {
        std::vector<float> run ((size_t) runLength);
        for (size_t i = 0; i < run.size(); ++i)
            run[i] = cleanExtremes[i % std::size (cleanExtremes)];
        return run;
    }

    bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
    {
        // Compares raw bytes, so 0.0f and -0.0f count as different and identical NaNs count as
        // equal, unlike ==.
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0;
    }

    class SampleGuardBadValue : public ::testing::TestWithParam<BadValue>
    {
    };

    // Found by argument-dependent lookup, so googletest prints the case's name in failure messages
    // instead of the struct's bytes.
    void PrintTo (const BadValue& b, std::ostream* os) { *os << b.name; }
}

TEST (SampleGuard, LetsCleanExtremesThroughBitForBit)
{
    auto left = cleanRun(), right = cleanRun();
    // Reversing puts a different value at each index than in the left channel, so a guard that
    // mixed up channels would change the bits.
    std::reverse (right.begin(), right.end());
    const auto originalLeft = left, originalRight = right;

    EXPECT_TRUE (SampleGuard::isClean (left.data(), runLength));
    EXPECT_TRUE (SampleGuard::isFinite (left.data(), runLength));

    float* channels[] = { left.data(), right.data() };
    SampleGuard::cleanInput ({ channels, 2, runLength });
    // False means nothing in either channel was found non-finite, so nothing was silenced.
    EXPECT_FALSE (SampleGuard::silenceIfNotFinite ({ channels, 2, runLength }));
    EXPECT_TRUE (sameBits (left, originalLeft));
    EXPECT_TRUE (sameBits (right, originalRight));
}

TEST (SampleGuard, AnEmptyRunIsClean)
{
    // A null pointer with zero length must not be read and counts as clean and finite.
    EXPECT_TRUE (SampleGuard::isClean (nullptr, 0));
    EXPECT_TRUE (SampleGuard::isFinite (nullptr, 0));
}

TEST_P (SampleGuardBadValue, IsFoundWhereverItSits)
{
    const auto& bad = GetParam();

    for (int position : positions)
    {
        auto run = cleanRun();
        run[(size_t) position] = bad.value;
        EXPECT_FALSE (SampleGuard::isClean (run.data(), runLength)) << "at " << position;
        EXPECT_EQ (SampleGuard::isFinite (run.data(), runLength), bad.finite) << "at " << position;
    }
}

TEST_P (SampleGuardBadValue, InputCleaningReplacesOnlyThatSampleAndOnlyInItsChannel)
{
    const auto& bad = GetParam();

    for (int position : positions)
    {
        auto left = cleanRun(), right = cleanRun();
        // Only the right channel gets the bad value; the left is later compared with a fresh clean
        // run to show it was not touched.
        right[(size_t) position] = bad.value;
        auto expected = right;
        expected[(size_t) position] = bad.cleanedTo;

        float* channels[] = { left.data(), right.data() };
        SampleGuard::cleanInput ({ channels, 2, runLength });

        EXPECT_TRUE (sameBits (right, expected)) << "at " << position;
        EXPECT_TRUE (sameBits (left, cleanRun())) << "at " << position;
    }
}

TEST_P (SampleGuardBadValue, OutputCheckSilencesTheWholeBlockOnlyWhenNotFinite)
{
    const auto& bad = GetParam();
    auto left = cleanRun(), right = cleanRun();
    left[517] = bad.value;
    const auto original = left;

    float* channels[] = { left.data(), right.data() };
    // Finite bad values such as 1.0e30f or a subnormal leave the block bit for bit as it was,
    // because repairing them is cleanInput's job; only NaN or infinity silences both channels.
    EXPECT_EQ (SampleGuard::silenceIfNotFinite ({ channels, 2, runLength }), ! bad.finite);

    if (bad.finite)
    {
        EXPECT_TRUE (sameBits (left, original));
        EXPECT_TRUE (sameBits (right, cleanRun()));
    }
    else
    {
        EXPECT_EQ (left, std::vector<float> ((size_t) runLength, 0.0f));
        EXPECT_EQ (right, std::vector<float> ((size_t) runLength, 0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P (, SampleGuardBadValue, ::testing::ValuesIn (badValues), testing_support::CaseName());
