#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>

/** The entry point libFuzzer calls with each input; every harness defines it. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace fuzzing
{
    /** Stops the run as a crash, naming the broken rule (and what broke it), so that
        libFuzzer keeps the input. */
    [[noreturn]] void fail (const char* rule, const juce::String& detail = {});

    inline void require (bool holds, const char* rule, const juce::String& detail = {})
    {
        if (! holds)
            fail (rule, detail);
    }

    /** Every parameter holds a finite value inside its range, both as the parameter reports it
        and as the audio thread reads it (the tree's raw value). */
    void requireParametersFiniteAndInRange (juce::AudioProcessorValueTreeState& parameters);

    /** The parameter's own value for `plainValue`: clamped to its range and snapped to its step. */
    float legalValue (const juce::RangedAudioParameter& parameter, float plainValue);

    /** `actual` and `expected` agree within a millionth of the parameter's range. */
    bool sameValue (const juce::RangedAudioParameter& parameter, float actual, float expected);

    /** A few inputs out of every `oneIn`, the same ones on every run, are also tried through
        the files on disk (slower than the in-memory path that every input takes). */
    bool isSampled (const std::uint8_t* data, std::size_t size, std::uint32_t oneIn);
}
