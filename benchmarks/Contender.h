#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One thing whose cost is timed: it runs a long signal through, block by block, in place. */
class Contender
{
public:
    virtual ~Contender() = default;

    /** What every timed pass processes. */
    virtual const juce::AudioBuffer<float>& input() const = 0;

    /** Untimed work that must come before every timed pass. */
    virtual void getReady() {}

    /** Processes `work` (a fresh copy of input()) in place; returns the thread CPU seconds
        that took. */
    virtual double process (juce::AudioBuffer<float>& work) = 0;

    /** CPU time of the calling thread, so that time spent waiting while other processes held
        the cores does not count. */
    static double threadSeconds() noexcept;
};
