#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "BlockSettingsReader.h"
#include "dsp/AudioSlice.h"
#include "dsp/BypassFade.h"
#include "dsp/DryCopy.h"
#include "dsp/FreezingReverb.h"
#include "dsp/PreDelay.h"
#include "dsp/ReverseTail.h"
#include "dsp/TailFilters.h"
#include "dsp/VeltModulation.h"
#include "presets/PresetManager.h"

#include <atomic>

/** The Vesk Reverb plug-in instance: parameters, signal chain and saved state. */
class CorvaneAudioProcessor : public juce::AudioProcessor
{
public:
    CorvaneAudioProcessor();
    ~CorvaneAudioProcessor() override = default;

    const juce::String getName() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;

    /** Silences every delay line, reverb and filter without freeing anything. */
    void clearAudioState();

    /** How often an output block came out non-finite and the whole chain was cleared. Clean
        input never makes that happen: a count above 0 means a fault inside the chain. */
    int getRestartCount() const noexcept { return restartCount.load (std::memory_order_relaxed); }

    /** Calls `visit (const float* values, int count)` with every number the audio path keeps
        from one block to the next, for checks on them (finite, no subnormals). */
    template <typename Visit>
    void visitAudioState (Visit&& visit) const
    {
        unprocessedInput.visitState (visit);
        preDelay.visitState (visit);
        delayedInput.visitState (visit);
        mainReverb.visitState (visit);
        reverseTail.visitState (visit);
        tailFilters.visitState (visit);
        veltModulation.visitState (visit);
        bypassFade.visitState (visit);
    }

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** The host's bypass (the plug-in has no bypass parameter of its own): the chain keeps
        running and the output fades to the input. */
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorValueTreeState apvts;
    PresetManager presetManager;

private:
    void process (juce::AudioBuffer<float>& buffer, bool bypassed);

    /** Processes at most one prepared block length. */
    void processSlice (AudioSlice slice, const BlockSettings& settings);
    void clearUnusedOutputs (juce::AudioBuffer<float>& buffer) const;
    void restartIfOutputBroke (AudioSlice slice);

    /** Calls `f (stage)` for every stage, in the order of the road. */
    template <typename Function>
    void forEachStage (Function&& f)
    {
        f (unprocessedInput);
        f (preDelay);
        f (delayedInput);
        f (mainReverb);
        f (reverseTail);
        f (tailFilters);
        f (veltModulation);
        f (bypassFade);
    }

    // The stages of the road, in order. The reverse path and the warble read the pre-delayed
    // input, the bypass fade the input as the host sent it.
    DryCopy unprocessedInput;
    PreDelay preDelay;
    DryCopy delayedInput;
    FreezingReverb mainReverb;
    ReverseTail reverseTail { delayedInput };
    TailFilters tailFilters;
    VeltModulation veltModulation { delayedInput };
    BypassFade bypassFade { unprocessedInput };

    BlockSettingsReader parameters { apvts };
    std::atomic<int> restartCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneAudioProcessor)
};
