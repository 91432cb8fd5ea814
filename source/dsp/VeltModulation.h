#pragma once

#include "AudioSlice.h"
#include "BlockSettings.h"
#include "Crossfade.h"
#include "DryCopy.h"
#include "Smoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The output stage: the Velt pitch warble (a delay line swept by a sine), the Phantom mix
    and the slow modulation of the stereo width. Phantom turning on or off crossfades between
    the two mixes over 20 ms (Crossfade); the warble's amount and speed and the width
    modulation's depth glide over 50 ms.

    The warble plays back an estimate of the wet signal: the output less the dry level times the
    dry input. The dry level follows the reverb's own dry gain, which glides over
    ReverbCore::glideSeconds when a mode or the wet level changes it; taking the block's target
    at once would put a step of the dry signal into the estimate, and the warble would replay it. */
class VeltModulation
{
public:
    static constexpr float twoPi = 6.2831855f;
    static constexpr float depth = 0.8f;
    static constexpr float widthModIncrementTimesRate = 0.9424779f;   // 2 pi x 0.15 Hz
    static constexpr double baseDelaySeconds = 0.025;
    static constexpr double amountRampSeconds = 0.05;
    static constexpr double sweepDepthRampSeconds = 0.1;

    /** Samples computed together: the oscillators' sines, the lines' reads and the mix each go
        through a chunk in a loop of their own, which the compiler can vectorise. */
    static constexpr int chunkSize = 64;

    /** The part of the block's settings the stage reads. */
    struct Settings
    {
        float veltEffect = 0.0f;
        float veltSpeed = 2.5f;
        float widthMod = 0.0f;
        float dryLevel = 0.0f;   ///< dry level of the reverb settings after the mode overrides
        bool phantom = false;

        static Settings of (const BlockSettings& settings) noexcept;
    };

    /** `dryInput` holds the pre-delayed input of each slice, which the wet estimate subtracts. */
    explicit VeltModulation (const DryCopy& dryInput) noexcept : dry (dryInput) {}

    /** Sizes the delay lines as long as the pre-delay's (the sweep reaches 45 ms at most) and
        the 50 ms ramp of the warble amount. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Silences the lines and rewinds both oscillators. The first block after a clear takes its
        warble amount and speed, width depth and dry level without a glide and Phantom without a
        fade. */
    void clear() noexcept;

    /** The oscillators' sine of a phase in [0, 2 pi), to within single-precision rounding. */
    static float sine (float phase) noexcept;

    /** Steps `phase` by `increment` `n` times, wrapping at 2 pi, and writes each new phase: the
        very floats that adding the increment one sample at a time gives, without a chain of n
        dependent additions. */
    static void stepPhases (float& phase, float increment, float* phases, int n) noexcept;

    void process (AudioSlice slice, const BlockSettings& settings) noexcept;

    /** Calls `visit (values, count)` with the lines, both oscillator phases and the warble amount. */
    template <typename Visit>
    void visitState (Visit&& visit) const
    {
        const float amount = warbleAmount.getCurrentValue();
        visit (warbleDelayL.begin(), warbleDelayL.size());
        visit (warbleDelayR.begin(), warbleDelayR.size());
        visit (&warblePhase, 1);
        visit (&widthModPhase, 1);
        visit (&amount, 1);
    }

    juce::Array<float> warbleDelayL, warbleDelayR;
    int warbleWritePos = 0;
    int warbleBaseDelay = 0;
    float warblePhase = 0.0f;
    LinearSmoother warbleAmount;
    float widthModPhase = 0.0f;

private:
    void follow (const Settings& settings) noexcept;
    void scaleByDepth (float* widthSwings, int n) noexcept;
    /** Steps the warble's phase once per sample and writes each new phase. */
    void advanceWarble (float* phases, int n) noexcept;

    /** Whether the stage adds nothing now: no warble amount, none on its way, and no Phantom. */
    bool isSilent() const noexcept;
    void warble (AudioSlice slice, int start, int n, const Settings& settings, const float* warblePhases,
                 const float* dryLevels, const float* widthSwings) noexcept;
    void recordOnly (AudioSlice slice, int start, int n, const float* dryLevels, const float* widthSwings) noexcept;
    static void follow (LinearSmoother& value, float* values, int n) noexcept;

    /** One chunk of each line's signal: the wet estimate going in, or what is read from it. */
    using LineReads = float[2][chunkSize];

    /** Writes the chunk's wet estimate into the lines, and into `estimates`. */
    void record (AudioSlice slice, int start, int n, const float* dryLevels, LineReads& estimates) noexcept;
    void findReads (int writtenFrom, int n, const float* sines, const float* depths, int* newer, int* older,
                    float* fractions) const noexcept;
    void readLines (int n, const int* newer, const int* older, const float* fractions, LineReads& delayed) const noexcept;
    template <bool phantomFading>
    void mix (AudioSlice slice, int start, int n, bool phantom, const float* amounts, const LineReads& estimates,
              const LineReads& delayed, const float* phantomShares, const float* widthSwings) const noexcept;

    const DryCopy& dry;
    double sampleRate = 44100.0;
    Crossfade phantomFade;   ///< the Phantom mix's share of the output
    LinearSmoother warbleSpeed;   ///< glides 50 ms, like the warble amount
    /** The warble amount as the delay's sweep depth follows it: over 100 ms, so that a sudden
        move of the knob does not swing the delay faster than the warble itself does. */
    LinearSmoother sweepDepth;
    LinearSmoother widthModDepth;   ///< glides 50 ms, like the warble amount
    LinearSmoother dryLevel;   ///< glides as the reverb's dry gain
};
