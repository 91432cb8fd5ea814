#include "CorvaneAudioProcessor.h"

#include "editor/CorvaneAudioProcessorEditor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/SampleGuard.h"
#include "StandaloneAudioDevice.h"
#include "StateBlob.h"

namespace
{
    const juce::Identifier stateType { "Parameters" };

    constexpr int maxChannels = 2;
}

CorvaneAudioProcessor::CorvaneAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, stateType, ParameterLayout::create()),
      presetManager (apvts)
{
    StandaloneAudioDevice::preferJackOnFirstStart (wrapperType);
}

const juce::String CorvaneAudioProcessor::getName() const
{
    return "Vesk Reverb";
}

double CorvaneAudioProcessor::getTailLengthSeconds() const
{
    return parameters.read().tailLengthSeconds();
}

bool CorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == out;
}

//==============================================================================
void CorvaneAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    sampleRate = newSampleRate;
    reverb.setSampleRate (newSampleRate);

    const int lineLength = (int) (newSampleRate * 0.1) + 4;
    veltModulation.prepare (newSampleRate);
    dryBuffer.setSize (juce::jmax (1, getTotalNumInputChannels()), samplesPerBlock);
    preDelay.prepare (lineLength);
    reverseTail.prepare (newSampleRate, samplesPerBlock);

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
    reverb.reset();
    veltModulation.clear (parameters.read().veltEffect);
    dryBuffer.clear();
    preDelay.clear();
    tailFilters.clear();
    reverseTail.clear();
}

//==============================================================================
void CorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    clearUnusedOutputs (buffer);

    const int numChannels = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels(),
                                        dryBuffer.getNumChannels(), maxChannels);
    const int sliceLength = dryBuffer.getNumSamples();

    if (numChannels < 1 || sliceLength < 1)
        return;

    const auto settings = parameters.read();

    // A host may send more than it announced; such blocks go through in prepared-size slices.
    for (int start = 0; start < buffer.getNumSamples(); start += sliceLength)
    {
        float* slice[maxChannels] = {};

        for (int ch = 0; ch < numChannels; ++ch)
            slice[ch] = buffer.getWritePointer (ch, start);

        processSlice (slice, numChannels, juce::jmin (sliceLength, buffer.getNumSamples() - start), settings);
    }
}

void CorvaneAudioProcessor::processSlice (float* const* channels, int numChannels, int numSamples,
                                          const BlockSettings& settings)
{
    const auto reverbParams = settings.reverbParameters();

    SampleGuard::cleanInput (channels, numChannels, numSamples);
    preDelay.process (channels, numChannels, numSamples, PreDelay::delayInSamples (settings.preDelayMs, sampleRate));
    keepDryCopy (channels, numChannels, numSamples);
    reverseTail.capture (channels, numChannels, numSamples);
    runMainReverb (channels, numChannels, numSamples, reverbParams);

    if (settings.reverse)
        reverseTail.addReversed (channels, numChannels, numSamples, reverbParams);

    tailFilters.updateCoefficients (settings.highCut, settings.lowCut, sampleRate);
    tailFilters.process (channels, numChannels, numSamples, settings.highCut, settings.lowCut);
    applyOutputStage (channels, numChannels, numSamples, settings, reverbParams);
    restartIfOutputBroke (channels, numChannels, numSamples);
}

void CorvaneAudioProcessor::restartIfOutputBroke (float* const* channels, int numChannels, int numSamples)
{
    // Clean input cannot overflow the chain; should anything else ever make it produce a NaN
    // or an infinity, that block goes out silent and every stage starts again from silence,
    // instead of the feedback loops keeping the NaN for good.
    if (SampleGuard::silenceIfNotFinite (channels, numChannels, numSamples))
    {
        clearAudioState();
        restartCount.fetch_add (1, std::memory_order_relaxed);
    }
}

void CorvaneAudioProcessor::clearUnusedOutputs (juce::AudioBuffer<float>& buffer) const
{
    for (int ch = getTotalNumInputChannels(); ch < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

void CorvaneAudioProcessor::keepDryCopy (const float* const* channels, int numChannels, int numSamples)
{
    for (int ch = 0; ch < numChannels; ++ch)
        dryBuffer.copyFrom (ch, 0, channels[ch], numSamples);
}

void CorvaneAudioProcessor::runMainReverb (float* const* channels, int numChannels, int numSamples,
                                           const ReverbCore::Parameters& params)
{
    reverb.setParameters (params);

    if (numChannels > 1)
        reverb.processStereo (channels[0], channels[1], numSamples);
    else
        reverb.processMono (channels[0], numSamples);
}

void CorvaneAudioProcessor::applyOutputStage (float* const* channels, int numChannels, int numSamples,
                                              const BlockSettings& settings, const ReverbCore::Parameters& params)
{
    VeltModulation::Settings velt;
    velt.veltEffect = settings.veltEffect;
    velt.veltSpeed = settings.veltSpeed;
    velt.widthMod = settings.widthMod;
    velt.dryLevel = params.dryLevel;
    velt.phantom = settings.phantom;

    const float* dry[maxChannels] = { dryBuffer.getReadPointer (0),
                                      dryBuffer.getReadPointer (juce::jmin (1, dryBuffer.getNumChannels() - 1)) };
    veltModulation.process (channels, dry, numChannels, numSamples, velt);
}

//==============================================================================
juce::AudioProcessorEditor* CorvaneAudioProcessor::createEditor()
{
    return new CorvaneAudioProcessorEditor (*this);
}

//==============================================================================
void CorvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void CorvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateBlob::readXml (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType.toString()))
        return;

    apvts.replaceState (StateBlob::restoredTree (*xml, getParameters()));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvaneAudioProcessor();
}
