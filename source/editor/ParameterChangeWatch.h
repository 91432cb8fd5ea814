#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** Calls back whenever one of a set of parameters takes a new plain value, on whatever thread
    set it (host automation arrives on the audio thread), without allocating and without taking
    a lock of ours.

    It listens on the parameter objects themselves, which keep their listeners in a plain array.
    The parameter listeners of an AudioProcessorValueTreeState are not fit for this: from JUCE
    7.0.10 on, the first call on each parameter's list grows a vector, so a host's first move of
    each parameter would reach the allocator from the audio thread.

    Like those listeners, it reports a change of plain value only: a parameter set again to the
    value it holds, or moved within one step of a switch, reports nothing. */
class ParameterChangeWatch
{
public:
    /** Starts watching; `onChange` must be safe to call from any thread. */
    ParameterChangeWatch (const std::vector<juce::RangedAudioParameter*>& parameters, std::function<void()> onChange);
    ~ParameterChangeWatch();

private:
    class Entry;

    std::function<void()> onChange;
    std::vector<std::unique_ptr<Entry>> entries;

    JUCE_DECLARE_NON_COPYABLE (ParameterChangeWatch)
};
