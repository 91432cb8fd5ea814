#pragma once

#include "plugin/CorvaneAudioProcessor.h"

#include <cstdint>
#include <map>
#include <string>

namespace testing_support
{
    /** Declared defaults, but dry-only (wet level 0) and everything optional off, so each test
        switches on just the stage it looks at. */
    std::map<juce::String, float> neutralSettings();

    /** The four mode switches of `combination`: bit 0 Ghost, 1 Phantom, 2 Reverse, 3 Freeze. */
    std::map<juce::String, float> switchSettings (int combination);

    /** The names of the switches `combination` turns on, run together ("GhostFreeze"), or "Plain". */
    std::string switchNames (int combination);

    /** Sets parameters through the host-notifying path, as a host or preset would. */
    void applySettings (CorvaneAudioProcessor& processor, const std::map<juce::String, float>& values);

    /** Moves `count` randomly chosen knobs (never a switch) to random positions, as a host's
        automation does. */
    void moveRandomKnobs (CorvaneAudioProcessor& processor, juce::Random& random, int count);

    juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed, float level = 0.5f);
    juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position = 0);

    /** Runs `input` through `processor` in blocks of `blockSize`; returns the output. */
    juce::AudioBuffer<float> processInBlocks (CorvaneAudioProcessor& processor,
                                              const juce::AudioBuffer<float>& input, int blockSize);

    /** Largest absolute sample over all channels in [start, start + length). */
    float peak (const juce::AudioBuffer<float>& buffer, int start = 0, int length = -1);
    float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length);

    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    /** FNV-1a over the bits of every sample, channel after channel, going on from `hash`. */
    std::uint64_t fingerprint (const juce::AudioBuffer<float>& buffer, std::uint64_t hash = 14695981039346656037ull);

    /** How many samples, over all channels, are NaN or infinite. */
    int nonFiniteSamples (const juce::AudioBuffer<float>& buffer);

    void prepareStereo (CorvaneAudioProcessor& processor, double sampleRate, int blockSize);
    void prepareMono (CorvaneAudioProcessor& processor, double sampleRate, int blockSize);
}
