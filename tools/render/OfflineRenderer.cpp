#include "OfflineRenderer.h"

#include "CommandLineError.h"

#include <cmath>

void OfflineRenderer::prepare (CorvaneAudioProcessor& processor, int numChannels, double sampleRate, int blockSize)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
        throw CommandLineError ("the plug-in refused a " + juce::String (numChannels) + "-channel layout");

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void OfflineRenderer::render (CorvaneAudioProcessor& processor, const Job& job, juce::AudioFormatWriter& writer,
                              const std::function<void (double)>& progress)
{
    prepare (processor, job.numChannels, job.sampleRate, job.blockSize);
    job.source.prepareToPlay (job.blockSize, job.sampleRate);

    const auto tailSamples = (juce::int64) std::llround (job.tailSeconds * job.sampleRate);
    const auto total = job.sourceLength + tailSamples;

    juce::AudioBuffer<float> block (job.numChannels, job.blockSize);
    juce::MidiBuffer midi;

    for (juce::int64 done = 0; done < total;)
    {
        const int n = (int) juce::jmin ((juce::int64) job.blockSize, total - done);
        block.setSize (job.numChannels, n, false, false, true);
        block.clear();

        if (done < job.sourceLength)
            job.source.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, (int) juce::jmin ((juce::int64) n, job.sourceLength - done)));

        processor.processBlock (block, midi);

        if (! writer.writeFromAudioSampleBuffer (block, 0, n))
            throw CommandLineError ("writing the output failed (disk full?)");

        done += n;

        if (progress)
            progress ((double) done / (double) total);
    }

    job.source.releaseResources();
    processor.releaseResources();
}
