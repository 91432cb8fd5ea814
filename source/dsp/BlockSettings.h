#pragma once

#include "ReverbCore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Every parameter's real value, read once at the start of a block. */
struct BlockSettings
{
    float roomSize = 0.5f, damping = 0.5f, wetLevel = 0.33f, width = 1.0f;
    float veltEffect = 0.0f, veltSpeed = 2.5f;
    bool ghost = false, phantom = false, reverse = false, freeze = false;
    float preDelayMs = 0.0f, highCut = 20000.0f, lowCut = 20.0f, widthMod = 0.0f;

    /** The reverb settings after the mode overrides: Ghost and Phantom drop the dry signal,
        Phantom drives the wet fully, Freeze holds the tail at full wet with no dry. */
    ReverbCore::Parameters reverbParameters() const noexcept;

    /** Seconds until the tail of these settings has decayed by about 60 dB, including the
        pre-delay and the warble delay; infinite while frozen. */
    double tailLengthSeconds() const noexcept;
};

/** Reads the parameter tree's atomic values without touching the tree itself, so it is safe
    on the audio thread. */
class BlockSettingsReader
{
public:
    explicit BlockSettingsReader (juce::AudioProcessorValueTreeState& apvts);

    BlockSettings read() const noexcept;

private:
    std::atomic<float>* roomSize;
    std::atomic<float>* damping;
    std::atomic<float>* wetLevel;
    std::atomic<float>* width;
    std::atomic<float>* veltEffect;
    std::atomic<float>* veltSpeed;
    std::atomic<float>* ghostMode;
    std::atomic<float>* phantomMode;
    std::atomic<float>* preDelay;
    std::atomic<float>* highCut;
    std::atomic<float>* lowCut;
    std::atomic<float>* widthMod;
    std::atomic<float>* reverseReverb;
    std::atomic<float>* freeze;
};
