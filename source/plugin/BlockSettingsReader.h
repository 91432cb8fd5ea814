#pragma once

#include "dsp/BlockSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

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
