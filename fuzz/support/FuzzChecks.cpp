/*
 * Shared checks for the harnesses. A failed rule prints itself and aborts. Parameters are checked
 * both as normalised values and as the raw values the tree holds. isSampled picks a repeatable
 * subset of inputs from their bytes alone.
 */
#include "FuzzChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzzing
{
    void fail (const char* rule, const juce::String& detail)
    {
        std::fprintf (stderr, "\n==== Fuzzing rule broken: %s\n", rule);

        if (detail.isNotEmpty())
            std::fprintf (stderr, "==== %s\n", detail.toRawUTF8());

        std::abort();
    }

    void requireParametersFiniteAndInRange (juce::AudioProcessorValueTreeState& parameters)
    {
        for (auto* parameter : parameters.processor.getParameters())
        {
            // A parameter of any other kind gives null here and fails the next check before it is
            // dereferenced.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            require (ranged != nullptr, "every parameter is a ranged parameter");

            const float normalised = ranged->getValue();
            const float raw = parameters.getRawParameterValue (ranged->paramID)->load();
            const auto& range = ranged->getNormalisableRange();

            require (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f,
                     "every parameter's normalised value is finite and within 0..1");
            require (std::isfinite (raw) && raw >= range.start && raw <= range.end,
                     "every value the audio thread reads is finite and inside its parameter's range");
        }
    }

    float legalValue (const juce::RangedAudioParameter& parameter, float plainValue)
    {
        return parameter.convertFrom0to1 (parameter.convertTo0to1 (plainValue));
    }

    bool sameValue (const juce::RangedAudioParameter& parameter, float actual, float expected)
    {
        const auto& range = parameter.getNormalisableRange();
        // The tolerance scales with the range: for 0..100 it is 0.0001, and a range of zero width
        // demands exact equality.
        return std::abs (actual - expected) <= 1.0e-6f * (range.end - range.start);
    }

    bool isSampled (const std::uint8_t* data, std::size_t size, std::uint32_t oneIn)
    {
        // The hash depends only on the bytes, so the same inputs are sampled on every run and in
        // any order.
        std::uint32_t hash = 2166136261u;   // FNV-1a

        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ data[i]) * 16777619u;

        return hash % oneIn == 0;
    }
}
