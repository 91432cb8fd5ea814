/*
 * render prepares the processor, feeds the source through processBlock one block at a time and
 * hands each block to a sink. Once the source is used up, the blocks stay cleared, so the
 * processor renders its tail from silence. TailEnd decides where the render stops: a fixed limit
 * from tailSeconds, or, when automatic, the reported tail as a ceiling that it moves earlier once
 * the output has stayed quiet long enough. The writer overload wraps the sink around an
 * AudioFormatWriter and throws when a write fails.
 */
#include "OfflineRenderer.h"

#include "CommandLineError.h"

#include <cmath>

namespace
{
    /** Where a render ends: after a fixed tail, or (automatic) once the output has stayed
        quiet long enough, at the latest after the processor's reported tail. */
    class TailEnd
    {
    public:
        // The quiet run is counted only from tailStart, the end of the source, so a pause inside
        // the material never ends the render.
        TailEnd (juce::int64 sourceLength, double sampleRate, std::optional<double> tailSeconds,
                 double reportedTailSeconds)
            : automatic (! tailSeconds.has_value()),
              quietLength ((juce::int64) std::llround (OfflineRenderer::quietSeconds * sampleRate)),
              tailStart (sourceLength)
        {
            // Only the automatic tail needs a finite reported length; a fixed --tail works even
            // when the processor's tail never ends.
            if (automatic && ! std::isfinite (reportedTailSeconds))
                throw CommandLineError ("freeze is on, so the reverb never dies away: give the length of the tail with --tail SECONDS");

            const auto seconds = automatic ? reportedTailSeconds : *tailSeconds;
            // For example, 441000 source samples with a 2 s tail at 44.1 kHz give a limit of
            // 529200.
            limit = sourceLength + (juce::int64) std::llround (seconds * sampleRate);
        }

        juce::int64 limit = 0;   ///< the render never goes past this sample

        /** How many samples of `block`, which starts at sample `position`, belong to the
            render; fewer than the block holds once the automatic tail has found its end. */
        int samplesToKeep (const juce::AudioBuffer<float>& block, juce::int64 position)
        {
            const int n = block.getNumSamples();

            if (! automatic)
                return n;

            for (int i = 0; i < n; ++i)
            {
                // Any loud sample, or any sample still inside the source, resets the run of quiet
                // samples.
                if (position + i < tailStart || ! isQuiet (block, i))
                    quietRun = 0;
                else if (++quietRun >= quietLength)
                {
                    // The limit is moved back to just after the sample that completes the run,
                    // which ends the render loop; with a quietLength of 4410 and the run
                    // completing at index 100 of a block starting at 500000, the limit becomes
                    // 500101 and 101 samples are kept.
                    limit = position + i + 1;
                    return i + 1;
                }
            }

            return n;
        }

    private:
        static bool isQuiet (const juce::AudioBuffer<float>& block, int index)
        {
            // -90 dB is a gain of about 3.16e-5; being static, it is computed only on the first
            // call.
            static const float threshold = juce::Decibels::decibelsToGain ((float) OfflineRenderer::quietDecibels);

            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                if (! (std::abs (block.getSample (ch, index)) < threshold))
                    return false;

            return true;
        }

        bool automatic;
        juce::int64 quietLength;
        juce::int64 tailStart;
        juce::int64 quietRun = 0;
    };
}

void OfflineRenderer::prepare (CorvaneAudioProcessor& processor, int numChannels, double sampleRate, int blockSize)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
        throw CommandLineError ("the plug-in refused a " + juce::String (numChannels) + "-channel layout");

    // The rate and block size are set on the processor before prepareToPlay is called.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

juce::int64 OfflineRenderer::render (CorvaneAudioProcessor& processor, const Job& job, const Sink& sink,
                                     const std::function<void (double)>& progress)
{
    // TailEnd is built first, so an endless tail throws before the processor or the source has
    // been prepared.
    TailEnd end (job.sourceLength, job.sampleRate, job.tailSeconds, processor.getTailLengthSeconds());

    prepare (processor, job.numChannels, job.sampleRate, job.blockSize);
    job.source.setNextReadPosition (0);
    job.source.prepareToPlay (job.blockSize, job.sampleRate);

    juce::AudioBuffer<float> block (job.numChannels, job.blockSize);
    juce::MidiBuffer midi;
    juce::int64 done = 0;

    while (done < end.limit)
    {
        // The last block is shortened so that the render never goes past the limit.
        const int n = (int) juce::jmin ((juce::int64) job.blockSize, end.limit - done);
        // Shrinking the buffer with avoidReallocating set keeps its memory for later blocks.
        block.setSize (job.numChannels, n, false, false, true);
        block.clear();

        // Near the end of the source only the remaining samples are read; the rest of the block
        // stays silent from the clear above.
        if (done < job.sourceLength)
            job.source.getNextAudioBlock (juce::AudioSourceChannelInfo (&block, 0, (int) juce::jmin ((juce::int64) n, job.sourceLength - done)));

        processor.processBlock (block, midi);

        const int kept = end.samplesToKeep (block, done);
        // The block is cut to the kept samples, keeping their content, so the sink sees only what
        // belongs to the render.
        block.setSize (job.numChannels, kept, true, false, true);
        sink (block);
        done += kept;

        if (progress)
            progress ((double) done / (double) end.limit);
    }

    job.source.releaseResources();
    processor.releaseResources();
    return done;
}

juce::int64 OfflineRenderer::render (CorvaneAudioProcessor& processor, const Job& job, juce::AudioFormatWriter& writer,
                                     const std::function<void (double)>& progress)
{
    return render (
        processor, job, [&writer] (juce::AudioBuffer<float>& block) {
            // The thrown CommandLineError leaves render through the sink call.
            if (! writer.writeFromAudioSampleBuffer (block, 0, block.getNumSamples()))
                throw CommandLineError ("writing the output failed (disk full?)");
        },
        progress);
}
