#pragma once

#include "SameNumber.h"

#include <cmath>

/** How a Smoother moves: by equal steps, or (for frequencies) by equal ratios. */
enum class Glide
{
    linear,
    multiplicative
};

/** A value that moves to each new target in a fixed number of steps, one step per sample.

    The arithmetic is the framework's SmoothedValue<float> as JUCE 7.0.5 has it, step for step,
    kept in the project so that the same settings give the same samples whatever framework the
    plug-in is built with: from JUCE 7.0.6 on, the framework's version ignores a new target within
    a rounding step of the old one, where 7.0.5 moves to it. A multiplicative value must never be
    given zero. */
template <Glide glide>
class Smoother
{
public:
    Smoother() noexcept : Smoother (glide == Glide::linear ? 0.0f : 1.0f) {}

    explicit Smoother (float initialValue) noexcept : current (initialValue),
                                                      target (initialValue) {}

    /** The number of steps a move takes from now on: the ramp's length at the rate, rounded down.
        Stands at the target. */
    void reset (double sampleRate, double rampSeconds) noexcept { reset ((int) std::floor (rampSeconds * sampleRate)); }

    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTargetValue (target);
    }

    /** Starts a move from the current value; a target equal to the one it has changes nothing. */
    void setTargetValue (float newValue) noexcept
    {
        if (sameNumber (newValue, target))
            return;

        if (stepsToTarget <= 0)
        {
            setCurrentAndTargetValue (newValue);
            return;
        }

        target = newValue;
        countdown = stepsToTarget;

        if constexpr (glide == Glide::linear)
            step = (target - current) / (float) countdown;
        else
            step = std::exp ((std::log (std::abs (target)) - std::log (std::abs (current))) / (float) countdown);
    }

    void setCurrentAndTargetValue (float newValue) noexcept
    {
        target = current = newValue;
        countdown = 0;
    }

    /** Takes one step; the last step lands on the target exactly. */
    float getNextValue() noexcept
    {
        if (! isSmoothing())
            return target;

        --countdown;

        if (! isSmoothing())
            current = target;
        else if constexpr (glide == Glide::linear)
            current += step;
        else
            current *= step;

        return current;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }

private:
    float current, target;
    float step = 0.0f;
    int countdown = 0, stepsToTarget = 0;
};

using LinearSmoother = Smoother<Glide::linear>;
using MultiplicativeSmoother = Smoother<Glide::multiplicative>;
