#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A short stereo phrase made on the spot, so the plug-in can be heard without any audio
    file: plucked chord tones, a few percussive noise hits and a pause at the
    end for the tail. The same every time. */
class DemoSignal
{
public:
    static constexpr double sampleRate = 44100.0;

    static juce::AudioBuffer<float> create();
};
