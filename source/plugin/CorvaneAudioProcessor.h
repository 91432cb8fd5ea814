#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "dsp/BlockSettings.h"
#include "dsp/PreDelay.h"
#include "presets/PresetManager.h"
#include "dsp/ReverbCore.h"
#include "dsp/ReverseTail.h"
#include "dsp/TailFilters.h"
#include "dsp/VeltModulation.h"

#include <atomic>

/** The Vesk Reverb plug-in instance: parameters, signal chain and saved state. */
class CorvaneAudioProcessor : public juce::AudioProcessor
{
public:
    CorvaneAudioProcessor();
    ~CorvaneAudioProcessor() override = default;

    const juce::String getName() const override;
    bool acceptsMidi() const override    { return false; }
    bool producesMidi() const override   { return false; }
    bool isMidiEffect() const override   { return false; }
    double getTailLengthSeconds() const override;

    int getNumPrograms() override                                  { return 1; }
    int getCurrentProgram() override                               { return 0; }
    void setCurrentProgram (int) override                          {}
    const juce::String getProgramName (int) override               { return {}; }
    void changeProgramName (int, const juce::String&) override     {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    /** Silences every delay line, reverb and filter without freeing anything. */
    void clearAudioState();

    /** How often an output block came out non-finite and the whole chain was cleared. Clean
        input never makes that happen: a count above 0 means a fault inside the chain. */
    int getRestartCount() const noexcept   { return restartCount.load (std::memory_order_relaxed); }

    /** Calls `visit (const float* values, int count)` with every number the audio path keeps
        from one block to the next, for checks on them (finite, no subnormals). */
    template <typename Visit>
    void visitAudioState (Visit&& visit) const
    {
        for (int ch = 0; ch < dryBuffer.getNumChannels(); ++ch)
            visit (dryBuffer.getReadPointer (ch), dryBuffer.getNumSamples());

        reverb.visitState (visit);
        preDelay.visitState (visit);
        reverseTail.visitState (visit);
        tailFilters.visitState (visit);
        veltModulation.visitState (visit);
    }

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool hasEditor() const override   { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorValueTreeState apvts;
    PresetManager presetManager;

    // Signal-processing state, public so that each stage can be inspected on its own.
    ReverbCore reverb;
    VeltModulation veltModulation;
    juce::AudioBuffer<float> dryBuffer;
    double sampleRate = 44100.0;
    PreDelay preDelay;
    TailFilters tailFilters;
    ReverseTail reverseTail;

private:
    /** Processes at most one prepared block length. */
    void processSlice (float* const* channels, int numChannels, int numSamples, const BlockSettings& settings);
    void clearUnusedOutputs (juce::AudioBuffer<float>& buffer) const;
    void keepDryCopy (const float* const* channels, int numChannels, int numSamples);
    void runMainReverb (float* const* channels, int numChannels, int numSamples, const ReverbCore::Parameters& params);
    void applyOutputStage (float* const* channels, int numChannels, int numSamples,
                           const BlockSettings& settings, const ReverbCore::Parameters& params);
    void restartIfOutputBroke (float* const* channels, int numChannels, int numSamples);

    BlockSettingsReader parameters { apvts };
    std::atomic<int> restartCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneAudioProcessor)
};
