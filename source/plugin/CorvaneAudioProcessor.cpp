/*
 * The plug-in's processor: it owns the parameter tree and the preset manager, runs each audio
 * block through a fixed chain of stages in slices no longer than the prepared block size, and
 * saves and restores the parameter tree as XML. prepareToPlay prepares every stage for the sample
 * rate and block size, then clears them; processBlock and processBlockBypassed both go through
 * process, which reads the parameters once per block and passes the bypass flag down the chain. If
 * the chain ever outputs a non-finite sample, that block is silenced, every stage is cleared and a
 * counter records the restart.
 */
#include "CorvaneAudioProcessor.h"

#include "editor/CorvaneAudioProcessorEditor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/SampleGuard.h"
#include "StandaloneAudioDevice.h"
#include "StandaloneWindowScale.h"
#include "StateBlob.h"

namespace
{
    // Root tag of the saved state; setStateInformation matches it ignoring case.
    const juce::Identifier stateType { "Parameters" };
}

CorvaneAudioProcessor::CorvaneAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, stateType, ParameterLayout::create()),
      presetManager (apvts)
{
    StandaloneAudioDevice::preferJackOnFirstStart (wrapperType);
    StandaloneWindowScale::followDesktop (wrapperType);
}

const juce::String CorvaneAudioProcessor::getName() const
{
    return "Vesk Reverb";
}

double CorvaneAudioProcessor::getTailLengthSeconds() const
{
    // Worked out from the live parameter values, so the reported tail follows the settings.
    return parameters.read().tailLengthSeconds();
}

bool CorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    // Input must match output, so mono in with stereo out is rejected.
    return layouts.getMainInputChannelSet() == out;
}

//==============================================================================
void CorvaneAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    forEachStage ([&] (auto& stage) { stage.prepare (sampleRate, samplesPerBlock); });
    // Clearing after preparing means every new preparation starts from silence.
    clearAudioState();
}

void CorvaneAudioProcessor::releaseResources()
{
    clearAudioState();
}

void CorvaneAudioProcessor::reset()
{
    clearAudioState();
}

void CorvaneAudioProcessor::clearAudioState()
{
    forEachStage ([] (auto& stage) { stage.clear(); });
}

//==============================================================================
void CorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void CorvaneAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, true);
}

void CorvaneAudioProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    juce::ScopedNoDenormals noDenormals;
    clearUnusedOutputs (buffer);

    // Capped by the input count as well as the buffer, so output-only channels never enter the
    // chain.
    const int numChannels = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels(), AudioSlice::maxChannels);
    // The first stage's capacity sets the slice length for all stages; if it is below 1, the block
    // passes through untouched.
    const int sliceLength = unprocessedInput.getCapacity();

    if (numChannels < 1 || sliceLength < 1)
        return;

    // Read once per block, so every slice of a split block uses the same settings.
    auto settings = parameters.read();
    settings.bypassed = bypassed;

    // A host may send more than it announced; such blocks go through in prepared-size slices.
    for (int start = 0; start < buffer.getNumSamples(); start += sliceLength)
    {
        // Entries past numChannels stay null.
        float* channels[AudioSlice::maxChannels] = {};

        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch] = buffer.getWritePointer (ch, start);

        // With a capacity of 512, a 1200-sample block goes through as slices of 512, 512 and 176
        // samples.
        processSlice ({ channels, numChannels, juce::jmin (sliceLength, buffer.getNumSamples() - start) }, settings);
    }
}

void CorvaneAudioProcessor::processSlice (AudioSlice slice, const BlockSettings& settings)
{
    // The input is cleaned before any stage sees it, and the output check comes before the bypass
    // fade, so a broken block is silenced and the chain cleared before the fade runs.
    SampleGuard::cleanInput (slice);
    unprocessedInput.process (slice, settings);
    preDelay.process (slice, settings);
    delayedInput.process (slice, settings);
    mainReverb.process (slice, settings);
    reverseTail.process (slice, settings);
    tailFilters.process (slice, settings);
    veltModulation.process (slice, settings);
    restartIfOutputBroke (slice);
    bypassFade.process (slice, settings);
}

void CorvaneAudioProcessor::restartIfOutputBroke (AudioSlice slice)
{
    // Clean input cannot overflow the chain; should anything else ever make it produce a NaN
    // or an infinity, that block goes out silent and every stage starts again from silence,
    // instead of the feedback loops keeping the NaN for good.
    if (SampleGuard::silenceIfNotFinite (slice))
    {
        clearAudioState();
        // Relaxed ordering suffices: the count is only a tally, and no other data is published
        // through it.
        restartCount.fetch_add (1, std::memory_order_relaxed);
    }
}

void CorvaneAudioProcessor::clearUnusedOutputs (juce::AudioBuffer<float>& buffer) const
{
    // Channels beyond the inputs get no processed signal, so they are zeroed rather than left
    // holding whatever the host put there.
    for (int ch = getTotalNumInputChannels(); ch < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

//==============================================================================
juce::AudioProcessorEditor* CorvaneAudioProcessor::createEditor()
{
    // The caller takes ownership of the new editor.
    return new CorvaneAudioProcessorEditor (*this);
}

//==============================================================================
void CorvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    // If the tree cannot make XML, destData is left as it was.
    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void CorvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateBlob::readXml (data, sizeInBytes);

    // Unreadable data or a different root tag leaves the current state in place.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    apvts.replaceState (StateBlob::restoredTree (*xml, getParameters()));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Called by the plugin wrappers to make each new instance.
    return new CorvaneAudioProcessor();
}
