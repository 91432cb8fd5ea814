#pragma once

#include "Contender.h"
#include "plugin/CorvaneAudioProcessor.h"

#include <map>

/** The whole plug-in, driven through its public interface only: parameters set through the
    value tree as a host sets them, `prepareToPlay`, then `processBlock` block after block. */
class ProcessorContender : public Contender
{
public:
    /** Plain parameter values by parameter ID. */
    using Settings = std::map<juce::String, float>;

    ProcessorContender (const juce::AudioBuffer<float>& signal, const Settings& settings,
                        double sampleRate, int blockSize);

    const juce::AudioBuffer<float>& input() const override { return signal; }
    void getReady() override;
    double process (juce::AudioBuffer<float>& work) override;

    /** Runs `sound` through untimed, before every timed pass: loud input ahead of a silent
        tail, so that each pass times the same stretch of a decaying tail. */
    void leadInWith (const juce::AudioBuffer<float>& sound) { leadIn = &sound; }

    /** Runs `sound` through once, untimed: e.g. to fill the reverb before freezing it. */
    void feed (const juce::AudioBuffer<float>& sound);

    /** Sets plain parameter values the way a host does. */
    void apply (const Settings& settings);

    /** The room settings the plug-in gives its main reverb, for the bare reverb it is
        compared with. */
    juce::Reverb::Parameters room();

    /** The plain value of every parameter of a freshly created processor. */
    static Settings startUpSettings();

private:
    /** Returns the thread CPU seconds taken. */
    double processInBlocks (juce::AudioBuffer<float>& sound);

    const juce::AudioBuffer<float>& signal;
    const juce::AudioBuffer<float>* leadIn = nullptr;
    CorvaneAudioProcessor processor;
    const int blockSize;
    juce::AudioBuffer<float> scratch;
    juce::MidiBuffer midi;
};
