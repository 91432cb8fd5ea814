/*
 * Drives the whole plug-in as a contender, from plain parameter values through to block-by-block
 * processing. The constructor sets the parameters and then prepares the processor. A timed pass
 * (process) and an untimed fill (feed) both go through processInBlocks. getReady replays the
 * optional lead-in buffer, untimed, before each pass. room and startUpSettings read parameter
 * state, through the processor's value tree, for the comparisons built around it.
 */
#include "ProcessorContender.h"

#include "dsp/BlockSettings.h"
#include "plugin/BlockSettingsReader.h"
#include "dsp/ParameterLayout.h"

ProcessorContender::ProcessorContender (const juce::AudioBuffer<float>& signalToUse, const Settings& settings,
                                        double sampleRate, int framesPerBlock)
    : signal (signalToUse),
      blockSize (framesPerBlock)
{
    // Parameters are in place before prepareToPlay, so preparation starts from the requested
    // settings.
    apply (settings);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void ProcessorContender::getReady()
{
    if (leadIn != nullptr)
        feed (*leadIn);
}

double ProcessorContender::process (juce::AudioBuffer<float>& work)
{
    return processInBlocks (work);
}

void ProcessorContender::feed (const juce::AudioBuffer<float>& sound)
{
    // Copied into scratch because processing is in place and the source buffer is shared with
    // other contenders.
    scratch.makeCopyOf (sound, true);
    processInBlocks (scratch);
}

double ProcessorContender::processInBlocks (juce::AudioBuffer<float>& sound)
{
    const int numFrames = sound.getNumSamples();
    juce::AudioBuffer<float> block;
    // The clock covers only the block loop.
    const auto start = threadSeconds();

    for (int pos = 0; pos < numFrames; pos += blockSize)
    {
        // Each block refers to the caller's samples at an offset and does not copy them; e.g.
        // 480000 frames at 512 make 937 full blocks and a last block of 256.
        block.setDataToReferTo (sound.getArrayOfWritePointers(), sound.getNumChannels(), pos,
                                juce::jmin (blockSize, numFrames - pos));
        processor.processBlock (block, midi);
    }

    return threadSeconds() - start;
}

void ProcessorContender::apply (const Settings& settings)
{
    for (const auto& [id, value] : settings)
    {
        auto* parameter = processor.apvts.getParameter (id);
        // The value is plain, so it is converted to the 0–1 range the host call expects.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

juce::Reverb::Parameters ProcessorContender::room()
{
    return BlockSettingsReader (processor.apvts).read().reverbParameters();
}

ProcessorContender::Settings ProcessorContender::startUpSettings()
{
    CorvaneAudioProcessor fresh;
    Settings settings;

    // Raw values are plain, matching what apply converts back.
    for (const auto* id : kPresetParamIDs)
        settings[id] = fresh.apvts.getRawParameterValue (id)->load();

    return settings;
}
