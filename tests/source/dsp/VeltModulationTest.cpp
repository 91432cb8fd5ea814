/*
 * Checks the velt modulation stage sample for sample against a plain per-sample model, then tests
 * its helpers and edge cases one at a time. Each test drives a Stage, which feeds a DryCopy and
 * then the VeltModulation that reads from it, using block settings built from the stage's own
 * Settings. The model gets the same settings after a round trip through BlockSettings, and both
 * are fed identical seeded noise, so their outputs must match bit for bit. Further tests cover the
 * sine and phase-stepping helpers, the amount ramp, clearing, mono handling, width modulation and
 * the sizes derived from the sample rate.
 */
#include "dsp/SameNumber.h"
#include "dsp/VeltModulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    // Default sample rate for Stage and for the model; the sizes and ramp lengths checked below
    // are given at this rate.
    constexpr double rate = 44100.0;

    /** The output stage written out step by step, one sample at a time, with plain modulo
        arithmetic and the oscillators' own sine: the production code's chunking and index
        shortcuts must agree with it exactly. */
    struct ReferenceVelt
    {
        // The line is a tenth of a second plus four samples long, and the base delay is a fortieth
        // of a second: at 44100 Hz that is 4414 and 1102 samples, the values the size test expects
        // from the stage.
        explicit ReferenceVelt (double sr)
            : sampleRate (sr),
              L ((int) (sr * 0.1) + 4),
              B ((int) (sr * 0.025)),
              lineL ((size_t) L),
              lineR ((size_t) L)
        {
            // A 0.05 s linear ramp takes 2205 samples at 44100 Hz; the sweep depth glides over
            // twice that time and the dry level over a fifth of it.
            amount.reset (sr, 0.05);
            speed.reset (sr, 0.05);
            sweepDepth.reset (sr, 0.1);
            dryLevel.reset (sr, 0.01);   // as the reverb's dry gain glides
        }

        void process (float* const* ch, const float* const* dry, int numIn, int n, const VeltModulation::Settings& s)
        {
            // The first block jumps straight to its settings, so no ramp starts from zero, as the
            // stage does after a clear; later blocks glide towards their new targets.
            if (firstBlock)
            {
                amount.setCurrentAndTargetValue (s.veltEffect);
                speed.setCurrentAndTargetValue (s.veltSpeed);
                sweepDepth.setCurrentAndTargetValue (s.veltEffect);
                dryLevel.setCurrentAndTargetValue (s.dryLevel);
            }
            else
            {
                amount.setTargetValue (s.veltEffect);
                speed.setTargetValue (s.veltSpeed);
                sweepDepth.setTargetValue (s.veltEffect);
                dryLevel.setTargetValue (s.dryLevel);
            }

            firstBlock = false;
            const float twoPi = 6.2831855f;
            // Per-sample increment of the width oscillator, fixed whatever the speed setting; it
            // gives the 0.15 Hz turn the width test relies on.
            const float deltaW = 0.9424779f / (float) sampleRate;
            // Width modulation needs a second channel, so mono input never advances the width
            // phase.
            const bool widthActive = s.widthMod > 0.0f && numIn == 2;

            for (int i = 0; i < n; ++i)
            {
                const float v = amount.getNextValue();
                const float D = dryLevel.getNextValue();
                const float delta = speed.getNextValue() * twoPi / (float) sampleRate;
                const float xL = ch[0][i], dL = dry[0][i];
                // Mono input fills the right channel with the left values, so both lines receive
                // the same samples.
                const float xR = numIn == 2 ? ch[1][i] : xL, dR = numIn == 2 ? dry[1][i] : dL;
                // Each line stores the input minus the dry share D times dry, and the non-phantom
                // output subtracts this same value again.
                const float eL = xL - D * dL, eR = xR - D * dR;
                // The current sample is written at w before the read, so index w - k lies k
                // samples back.
                lineL[(size_t) w] = eL;
                lineR[(size_t) w] = eR;
                // The phase is advanced before use and wrapped by one subtraction, which keeps it
                // in [0, 2 pi) as long as the increment stays below 2 pi.
                phase += delta;
                if (phase >= twoPi) phase -= twoPi;
                // The delay swings around the base by up to 80 percent of it: at 44100 Hz and full
                // depth that is 1102 plus or minus 881.6, from 220.4 to 1983.6 samples, well
                // inside the 4414-sample line.
                const float T = (float) B + ((float) B * 0.8f * sweepDepth.getNextValue()) * VeltModulation::sine (phase);
                // T is positive, so the cast gives its whole part and f its fraction; adding L
                // before the modulo keeps the indices nonnegative because k stays below L.
                // Example: w = 10 and T = 220.4 give k = 220, f = 0.4, i0 = 4204 and i1 = 4203.
                const int k = (int) T;
                const float f = T - (float) k;
                const int i0 = (w - k + L) % L, i1 = (w - k - 1 + L) % L;
                // Linear interpolation between the sample k back and the one k + 1 back, weighted
                // by the fraction.
                const float gL = lineL[(size_t) i0] * (1 - f) + lineL[(size_t) i1] * f;
                const float gR = lineR[(size_t) i0] * (1 - f) + lineR[(size_t) i1] * f;
                // Phantom outputs only the scaled delayed signal; otherwise the output is the
                // input plus v times the difference between the delayed and current signal, so v =
                // 0 returns the input unchanged.
                const float yL = s.phantom ? v * gL : xL + v * (gL - eL);
                const float yR = s.phantom ? v * gR : xR + v * (gR - eR);

                if (widthActive)
                {
                    widthPhase += deltaW;
                    if (widthPhase >= twoPi) widthPhase -= twoPi;
                    // m ranges over 1 plus or minus widthMod, so at widthMod 1 the side is doubled
                    // at the sine's peak and cancelled at its trough. Example: left 1 and right 0
                    // give mid 0.5 and side 0.5, and m = 2 yields 1.5 and -0.5.
                    const float m = 1.0f + s.widthMod * VeltModulation::sine (widthPhase);
                    const float mid = (yL + yR) * 0.5f, side = (yL - yR) * 0.5f;
                    ch[0][i] = mid + m * side;
                    ch[1][i] = mid - m * side;
                }
                else
                {
                    ch[0][i] = yL;
                    // Mono writes only channel zero; a second pointer, if one is passed, is left
                    // alone.
                    if (numIn == 2) ch[1][i] = yR;
                }

                // The write position advances after the reads and wraps at L; the test compares
                // its final value with the stage's.
                w = (w + 1) % L;
            }
        }

        double sampleRate;
        int L, B;
        std::vector<float> lineL, lineR;
        int w = 0;
        float phase = 0.0f, widthPhase = 0.0f;
        LinearSmoother amount, speed, sweepDepth, dryLevel;
        bool firstBlock = true;
    };

    // Seeded noise in per-channel wet and dry buffers; two Signals with the same seed hold
    // identical data. The wet samples carry 0.3 of the dry ones, so wet and dry are partly
    // correlated.
    struct Signal
    {
        Signal (int numChannels, int n, juce::int64 seed) : wet ((size_t) numChannels),
                                                            dry ((size_t) numChannels)
        {
            juce::Random random (seed);
            for (int ch = 0; ch < numChannels; ++ch)
            {
                wet[(size_t) ch].resize ((size_t) n);
                dry[(size_t) ch].resize ((size_t) n);
                for (int i = 0; i < n; ++i)
                {
                    dry[(size_t) ch][(size_t) i] = random.nextFloat() - 0.5f;
                    wet[(size_t) ch][(size_t) i] = random.nextFloat() - 0.5f + 0.3f * dry[(size_t) ch][(size_t) i];
                }
            }
        }

        // Pointer arrays handed out by wetAt and dryAt; they hold at most two channels, and each
        // call overwrites the previous pointers.
        float* wetPtrs[2] = {};
        float* dryPtrs[2] = {};

        // Returns per-channel pointers shifted by offset, so a block can be processed in place at
        // any position in the buffers.
        float* const* wetAt (int offset)
        {
            for (size_t ch = 0; ch < wet.size(); ++ch)
                wetPtrs[ch] = wet[ch].data() + offset;
            return wetPtrs;
        }

        float* const* dryAt (int offset)
        {
            for (size_t ch = 0; ch < dry.size(); ++ch)
                dryPtrs[ch] = dry[ch].data() + offset;
            return dryPtrs;
        }

        std::vector<std::vector<float>> wet, dry;
    };

    /** Block settings that give the stage `part`: the dry level comes from the wet level, or
        from Ghost when it is 0 without Phantom. */
    BlockSettings blockSettingsFor (const VeltModulation::Settings& part)
    {
        // Example: dryLevel 0.34 gives wetLevel 0.66 and no Ghost; dryLevel 0 without Phantom
        // gives wetLevel 1 with Ghost set.
        BlockSettings s;
        s.veltEffect = part.veltEffect;
        s.veltSpeed = part.veltSpeed;
        s.widthMod = part.widthMod;
        s.wetLevel = 1.0f - part.dryLevel;
        s.phantom = part.phantom;
        s.ghost = sameNumber (part.dryLevel, 0.0f) && ! part.phantom;
        return s;
    }

    /** The stage with the dry copy it reads the pre-delayed input from. */
    struct Stage
    {
        // The default block size lets the six-second width test run as one call; after clear, the
        // stage's first block takes its settings without a ramp.
        explicit Stage (double sr = rate, int maxBlockSize = 6 * 44100)
        {
            dry.prepare (sr, maxBlockSize);
            velt.prepare (sr, maxBlockSize);
            velt.clear();
        }

        void process (float* const* wet, float* const* dryInput, int numChannels, int n,
                      const VeltModulation::Settings& part)
        {
            const auto settings = blockSettingsFor (part);
            // The dry copy is fed before the stage, which reads the pre-delayed input from it.
            dry.process ({ dryInput, numChannels, n }, settings);
            velt.process ({ wet, numChannels, n }, settings);
        }

        DryCopy dry;
        // Declared after dry, so dry is constructed first and the stage's reference refers to a
        // live object.
        VeltModulation velt { dry };
    };

    // Round-trips the settings through BlockSettings so the model gets exactly the values the
    // stage derives, including a dry level recomputed from the wet level, which need not equal the
    // original float.
    VeltModulation::Settings asTheStageReadsIt (const VeltModulation::Settings& part)
    {
        return VeltModulation::Settings::of (blockSettingsFor (part));
    }
}

TEST (VeltModulation, MatchesTheStepByStepModelAcrossSettings)
{
    struct Case
    {
        int numChannels;
        float velt, speed, widthMod, dryLevel;
        bool phantom;
        float lowerVelt = 0.25f;   ///< the share of `velt` the amount moves down to now and then
    };
    const Case cases[] = {
        { 2, 1.0f, 8.0f, 0.0f, 0.0f, false },   // fastest sweep: read position runs backwards
        { 2, 0.7f, 1.5f, 0.5f, 0.34f, false },
        { 2, 0.9f, 6.0f, 1.0f, 0.0f, true },
        { 1, 1.0f, 8.0f, 1.0f, 0.6f, false },   // mono: width modulation inactive
        { 1, 0.5f, 0.5f, 0.0f, 0.0f, true },
        // The warble dies away and rests silent for a while, then comes back: the lines and
        // the phase must have gone on meanwhile.
        { 2, 0.8f, 3.0f, 0.7f, 0.4f, false, 0.0f },
        { 1, 0.6f, 5.0f, 0.0f, 0.5f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.numChannels << " ch, velt " << c.velt << " @ " << c.speed << " Hz, width mod " << c.widthMod);
        const int total = 3 * 44100;
        // Both signals use seed 11, so the stage and the model process identical input.
        Signal actual (c.numChannels, total, 11), expected (c.numChannels, total, 11);
        Stage stage;
        ReferenceVelt model (rate);
        const VeltModulation::Settings s { c.velt, c.speed, c.widthMod, c.dryLevel, c.phantom };

        // 132300 samples give 264 full blocks of 500 and a last block of 300, so a short final
        // block is covered too.
        for (int start = 0; start < total; start += 500)
        {
            // Move the amount, the speed and the dry level now and then, so that glides are
            // compared as well as steady sweeps.
            auto blockSettings = s;
            // The amount switches every 20 blocks, the dry level every 15 and the speed every 25,
            // so the changes fall on different blocks and their glides overlap in varied ways.
            blockSettings.veltEffect = (start / 500) % 40 < 20 ? c.velt : c.velt * c.lowerVelt;
            blockSettings.dryLevel = (start / 500) % 30 < 15 ? c.dryLevel : c.dryLevel * 0.5f;
            blockSettings.veltSpeed = (start / 500) % 50 < 25 ? c.speed : c.speed * 0.5f;
            const int n = juce::jmin (500, total - start);
            stage.process (actual.wetAt (start), actual.dryAt (start), c.numChannels, n, blockSettings);
            model.process (expected.wetAt (start), expected.dryAt (start), c.numChannels, n, asTheStageReadsIt (blockSettings));
        }

        // Exact equality: the stage's chunked processing must reproduce the model's float results
        // bit for bit.
        ASSERT_EQ (actual.wet, expected.wet);
        EXPECT_EQ (stage.velt.warbleWritePos, model.w);
    }
}

TEST (VeltModulation, SineMatchesTheLibrarySineOverAWholeTurn)
{
    float worst = 0.0f;

    // 100000 evenly spaced phases over one turn; the worst absolute error must stay below 3e-7.
    for (int i = 0; i < 100000; ++i)
    {
        const float phase = VeltModulation::twoPi * (float) i / 100000.0f;
        worst = juce::jmax (worst, std::abs (VeltModulation::sine (phase) - std::sin (phase)));
    }

    EXPECT_LT (worst, 3.0e-7f);
}

TEST (VeltModulation, StepPhasesGivesTheFloatsOfOneAdditionPerSample)
{
    // Increments are derived the way the stage derives them: hertz times two pi over the sample
    // rate.
    const auto speedAt = [] (float hertz, double sampleRate) { return hertz * VeltModulation::twoPi / (float) sampleRate; };
    const float increments[] = {
        speedAt (0.5f, 44100.0), speedAt (2.5f, 48000.0), speedAt (7.3f, 96000.0), speedAt (8.0f, 192000.0),
        VeltModulation::widthModIncrementTimesRate / 44100.0f,
        std::ldexp (3.0f, -22),   // 1.5 grid steps between 4 and 2 pi: rounding to even alternates
        std::ldexp (1.0f, -22),   // half a grid step there: the phase stops short of 2 pi
        1.0e-9f,   // too small to move the phase once it is past 0.01
        3.0f, 6.2831f,   // a wrap every other sample, or nearly every sample
    };
    // 4 + 2^-21 is an odd point of the grid there: the first half-way step rounds down to an even one.
    const float startingPhases[] = { 0.0f, 1.0e-7f, 3.1f, 4.0f + std::ldexp (1.0f, -21), 6.2831f };
    constexpr int total = 100000;

    for (const float increment : increments)
    {
        for (const float startingPhase : startingPhases)
        {
            SCOPED_TRACE (testing::Message() << "increment " << increment << " from " << startingPhase);
            std::vector<float> expected ((size_t) total), actual ((size_t) total);
            // serial is the reference: one float addition per sample and a single subtraction of
            // two pi on reaching it.
            float serial = startingPhase, stepped = startingPhase;

            for (auto& phase : expected)
            {
                serial += increment;
                phase = serial = serial >= VeltModulation::twoPi ? serial - VeltModulation::twoPi : serial;
            }

            // Runs of several lengths, so that runs start anywhere in a binade.
            for (int start = 0, run = 60; start < total; start += run, run = run % 64 + 7)
                VeltModulation::stepPhases (stepped, increment, actual.data() + start, std::min (run, total - start));

            // memcmp compares bit patterns, so a difference of one unit in the last place fails;
            // the phase carried across runs must also end equal to the serial one.
            ASSERT_EQ (0, std::memcmp (expected.data(), actual.data(), sizeof (float) * (size_t) total));
            EXPECT_TRUE (sameNumber (serial, stepped));
        }
    }
}

TEST (VeltModulation, ZeroAmountPassesTheSignalThroughUnchanged)
{
    Signal signal (2, 4096, 3);
    const auto original = signal.wet;
    Stage stage;
    // With amount zero and width modulation off, each output is the input plus zero times a
    // difference, so the buffer must come back bit-identical.
    stage.process (signal.wetAt (0), signal.dryAt (0), 2, 4096, { 0.0f, 8.0f, 0.0f, 0.5f, false });
    EXPECT_EQ (signal.wet, original);
}

TEST (VeltModulation, AmountRampsOverFiftyMillisecondsOnceRunning)
{
    Signal signal (2, 2305, 3);
    Stage stage;
    // The first block, with amount zero, sets the smoother without a ramp; the second block's
    // target of one then ramps over 2205 samples, 2204 of which have passed, leaving 2204/2205.
    stage.process (signal.wetAt (0), signal.dryAt (0), 2, 100, { 0.0f, 2.5f, 0.0f, 0.0f, false });
    stage.process (signal.wetAt (100), signal.dryAt (100), 2, 2204, { 1.0f, 2.5f, 0.0f, 0.0f, false });
    EXPECT_TRUE (stage.velt.warbleAmount.isSmoothing());
    EXPECT_NEAR (stage.velt.warbleAmount.getCurrentValue(), 2204.0f / 2205.0f, 1.0e-4f);

    // One more sample completes the ramp, which then sits exactly on its target.
    stage.process (signal.wetAt (2304), signal.dryAt (2304), 2, 1, { 1.0f, 2.5f, 0.0f, 0.0f, false });
    EXPECT_FALSE (stage.velt.warbleAmount.isSmoothing());
    EXPECT_EQ (stage.velt.warbleAmount.getCurrentValue(), 1.0f);
}

TEST (VeltModulation, FirstBlockAfterAClearTakesItsAmountWithoutRamp)
{
    // A host that restores its project after preparing hands over the saved amount here.
    Signal signal (2, 64, 3);
    Stage stage;
    stage.process (signal.wetAt (0), signal.dryAt (0), 2, 64, { 0.6f, 2.5f, 0.0f, 0.0f, false });
    EXPECT_FALSE (stage.velt.warbleAmount.isSmoothing());
    EXPECT_EQ (stage.velt.warbleAmount.getCurrentValue(), 0.6f);
}

TEST (VeltModulation, PhantomWithoutVeltIsSilent)
{
    Signal signal (2, 4096, 5);
    Stage stage;
    // In phantom mode the output is the amount times the delayed signal, so amount zero silences
    // every sample, even with width modulation active, because mid and side are both zero.
    stage.process (signal.wetAt (0), signal.dryAt (0), 2, 4096, { 0.0f, 2.5f, 0.7f, 0.0f, true });

    for (const auto& channel : signal.wet)
        EXPECT_EQ (channel, std::vector<float> (4096, 0.0f));
}

TEST (VeltModulation, MonoWritesTheLeftValuesIntoBothLinesAndOnlyChannelZero)
{
    Signal signal (1, 1000, 9);
    std::vector<float> untouched (1000, 42.0f);
    // The second pointer holds 42s to show that mono processing never writes channel one.
    float* channels[] = { signal.wet[0].data(), untouched.data() };
    float* dry[] = { signal.dry[0].data(), signal.dry[0].data() };
    Stage stage;
    stage.process (channels, dry, 1, 1000, { 0.5f, 3.0f, 1.0f, 0.25f, false });

    EXPECT_EQ (untouched, std::vector<float> (1000, 42.0f));
    // Both lines hold the same values because the left sample goes into each; the width phase
    // stays zero because width modulation needs two channels.
    EXPECT_TRUE (stage.velt.warbleDelayL == stage.velt.warbleDelayR);
    EXPECT_EQ (stage.velt.widthModPhase, 0.0f);
}

TEST (VeltModulation, FullWidthModDoublesTheSideAtThePeakAndCancelsItAtTheTrough)
{
    // 0.15 Hz: the width oscillator peaks at 1/0.6 s and bottoms out at 5 s.
    const int total = 6 * 44100;
    std::vector<float> left ((size_t) total, 1.0f), right ((size_t) total, 0.0f), zeros ((size_t) total, 0.0f);
    float* channels[] = { left.data(), right.data() };
    float* dry[] = { zeros.data(), zeros.data() };
    Stage stage;
    // Amount zero leaves left 1 and right 0, so only width modulation changes the output: mid 0.5
    // and side 0.5, with the side scaled by m = 1 + sine.
    stage.process (channels, dry, 2, total, { 0.0f, 2.5f, 1.0f, 0.0f, false });

    // The width phase advances before use, so sample i sees the phase after i + 1 steps, hence the
    // minus one; the sine peaks at a quarter turn, 1/0.6 s, and bottoms out at three quarters, 5
    // s.
    const auto peakIndex = (size_t) std::lround (44100.0 / 0.6) - 1;
    const auto troughIndex = (size_t) (5 * 44100) - 1;
    EXPECT_NEAR (left[peakIndex], 1.5f, 1.0e-4f);
    EXPECT_NEAR (right[peakIndex], -0.5f, 1.0e-4f);
    // The single-precision phase drifts by a few hundredths of a radian over five seconds.
    EXPECT_NEAR (left[troughIndex], 0.5f, 5.0e-3f);
    EXPECT_NEAR (right[troughIndex], 0.5f, 5.0e-3f);
}

TEST (VeltModulation, ClearRewindsAndTheNextBlockTakesItsAmountWithoutRamp)
{
    Signal signal (2, 3000, 1);
    Stage stage;
    stage.process (signal.wetAt (0), signal.dryAt (0), 2, 3000, { 1.0f, 5.0f, 0.5f, 0.0f, false });
    // Clears after a block that has moved every piece of state: the write position, both phases,
    // the smoother and the lines.
    stage.velt.clear();

    EXPECT_EQ (stage.velt.warbleWritePos, 0);
    EXPECT_EQ (stage.velt.warblePhase, 0.0f);
    EXPECT_EQ (stage.velt.widthModPhase, 0.0f);
    EXPECT_FALSE (stage.velt.warbleAmount.isSmoothing());
    for (float v : stage.velt.warbleDelayL)
        ASSERT_EQ (v, 0.0f);

    // The amount is the next block's own, with no ramp from the one before the clear.
    Signal next (2, 64, 2);
    stage.process (next.wetAt (0), next.dryAt (0), 2, 64, { 0.3f, 5.0f, 0.5f, 0.0f, false });
    EXPECT_FALSE (stage.velt.warbleAmount.isSmoothing());
    EXPECT_EQ (stage.velt.warbleAmount.getCurrentValue(), 0.3f);
}

TEST (VeltModulation, SizesFollowTheSampleRate)
{
    struct Case
    {
        double rate;
        int lineLength, baseDelay, rampSteps;
    };
    // Line length is rate/10 + 4, base delay rate/40 and the amount ramp rate/20 samples: 96000 Hz
    // gives 9604, 2400 and 4800.
    const Case cases[] = { { 44100.0, 4414, 1102, 2205 },
                           { 48000.0, 4804, 1200, 2400 },
                           { 96000.0, 9604, 2400, 4800 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        // A small block size is enough, since only the sizes derived from the rate are checked.
        Stage stage (c.rate, 256);

        EXPECT_EQ (stage.velt.warbleDelayL.size(), c.lineLength);
        EXPECT_EQ (stage.velt.warbleDelayR.size(), c.lineLength);
        EXPECT_EQ (stage.velt.warbleBaseDelay, c.baseDelay);

        auto& amount = stage.velt.warbleAmount;
        // Raising the target by one starts a ramp; after rampSteps - 1 steps it must still be
        // smoothing, and the next step must end it, fixing the ramp at exactly rampSteps samples.
        amount.setTargetValue (amount.getTargetValue() + 1.0f);
        for (int step = 1; step < c.rampSteps; ++step)
            amount.getNextValue();

        EXPECT_TRUE (amount.isSmoothing());
        amount.getNextValue();
        EXPECT_FALSE (amount.isSmoothing());
    }
}
