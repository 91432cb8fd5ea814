#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The output stage: the Velt pitch warble (a delay line swept by a sine), the Phantom mix
    and the slow modulation of the stereo width. */
class VeltModulation
{
public:
    static constexpr float twoPi = 6.2831855f;
    static constexpr float depth = 0.8f;
    static constexpr float widthModIncrementTimesRate = 0.9424779f; // 2 pi x 0.15 Hz

    struct Settings
    {
        float veltEffect = 0.0f;
        float veltSpeed = 2.5f;
        float widthMod = 0.0f;
        float dryLevel = 0.0f;   ///< dry level of the reverb settings after the mode overrides
        bool phantom = false;
    };

    /** Sizes the delay lines (100 ms + 4 samples) and the 50 ms ramp of the warble amount. */
    void prepare (double sampleRate);

    /** Silences the lines, rewinds both oscillators and sets the warble amount to `veltEffect`
        without a ramp. The first block after a clear takes its own amount without a ramp too:
        hosts often restore a saved state only after preparing, and that restored amount should
        not fade in as if the user had just turned the knob. */
    void clear (float veltEffect) noexcept;

    /** The oscillators' sine of a phase in [0, 2 pi), to within single-precision rounding. */
    static float sine (float phase) noexcept;

    /** `dry` holds the pre-delayed input of the block, which the wet estimate subtracts. */
    void process (float* const* channels, const float* const* dry, int numChannels, int numSamples,
                  const Settings& settings) noexcept;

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
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> warbleAmount;
    float widthModPhase = 0.0f;

private:
    void followAmount (float veltEffect) noexcept;
    void processChunk (float* const* channels, const float* const* dry, int numChannels, int start, int n,
                       const Settings& settings, const float* warbleSines, const float* widthSines) noexcept;

    double sampleRate = 44100.0;
    bool amountSettled = false;
};
