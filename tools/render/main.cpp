// vesk-render: runs an audio file, or the built-in demo, through Vesk Reverb.

#include "CommandLineTool.h"
#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "plugin/ProgramVersion.h"
#include "DemoSignal.h"
#include "InputAudioFile.h"
#include "OfflineRenderer.h"
#include "OutputAudioFile.h"
#include "OutputLevel.h"
#include "PresetCatalog.h"
#include "ProgressBar.h"
#include "RenderOptions.h"
#include "SonogramPlot.h"
#include "StopRequest.h"

#include <iostream>

#include <unistd.h>

namespace
{
    // Shorter material renders too quickly for a progress bar to help.
    constexpr double progressBarFromSeconds = 20.0;

    /** The material to render: an input file or the demo, with its shape. */
    struct Material
    {
        std::unique_ptr<juce::AudioFormatReader> reader;
        juce::AudioBuffer<float> demo;
        std::unique_ptr<juce::PositionableAudioSource> source;
        juce::int64 length = 0;
        int numChannels = 2;
        double sampleRate = 44100.0;
    };

    Material openMaterial (const RenderOptions& options)
    {
        Material m;

        if (options.demo)
        {
            m.demo = DemoSignal::create();
            m.source = std::make_unique<juce::MemoryAudioSource> (m.demo, false);
            m.length = m.demo.getNumSamples();
            m.numChannels = m.demo.getNumChannels();
            m.sampleRate = DemoSignal::sampleRate;
            return m;
        }

        OutputAudioFile::checkNotSameFile (options.input, options.output);
        m.reader = InputAudioFile::open (options.input);
        m.length = m.reader->lengthInSamples;
        m.numChannels = (int) m.reader->numChannels;
        m.sampleRate = m.reader->sampleRate;
        m.source = std::make_unique<juce::AudioFormatReaderSource> (m.reader.get(), false);
        return m;
    }

    // Runs before any processor exists, because each one reads its presets when created.
    void selectPresetsFile (const RenderOptions& options)
    {
        if (options.presetsFile != juce::File())
            PresetCatalog::useFile (options.presetsFile);
    }

    std::function<void (double)> progressOn (ProgressBar& bar, double seconds)
    {
        // Redrawing in place only makes sense on a terminal; logs would fill with bars.
        if (seconds >= progressBarFromSeconds && isatty (STDERR_FILENO) != 0)
            return [&bar] (double fraction) { bar.update (fraction); };

        return {};
    }

    /** A processor of its own for one pass, with the chosen preset and settings. */
    std::unique_ptr<CorvaneAudioProcessor> makeProcessor (const RenderOptions& options)
    {
        auto processor = std::make_unique<CorvaneAudioProcessor>();
        options.settings.applyTo (*processor);
        return processor;
    }

    /** One pass of the job through the processor, which a signal stops between two blocks. */
    juce::int64 renderPass (CorvaneAudioProcessor& processor, const OfflineRenderer::Job& job,
                            const OfflineRenderer::Sink& sink, const std::function<void (double)>& progress)
    {
        return OfflineRenderer::render (
            processor, job,
            [&sink] (juce::AudioBuffer<float>& block) {
                StopRequest::throwIfRequested();
                sink (block);
            },
            progress);
    }

    /** The gain for the output: --gain, or for --normalize the one that brings the peak of
        a first, measuring pass to the target. That pass runs on a processor of its own, as
        fresh as the one that writes, so both hear the very same audio (a processor prepared
        a second time starts its parameter ramps where the first run left them). */
    float outputGain (const OfflineRenderer::Job& job, const RenderOptions& options, double seconds)
    {
        if (! options.normalizeDecibels.has_value())
            return juce::Decibels::decibelsToGain ((float) options.gainDecibels, -1000.0f);

        OutputLevel measured;
        ProgressBar bar (std::cerr, "measuring the peak");
        const auto progress = progressOn (bar, seconds);
        renderPass (
            *makeProcessor (options), job, [&measured] (juce::AudioBuffer<float>& block) { measured.process (block); },
            progress);

        if (progress)
            bar.finish();

        return OutputLevel::normalisingGain (measured.peak(), *options.normalizeDecibels);
    }

    /** Renders the job into the file through `level`; returns the number of samples written. */
    juce::int64 renderInto (OutputAudioFile& output, OutputLevel& level, CorvaneAudioProcessor& processor,
                            const OfflineRenderer::Job& job, const RenderOptions& options, double inputSeconds)
    {
        ProgressBar bar (std::cerr, "rendering");
        const auto progress = progressOn (bar, inputSeconds);
        auto& writer = output.writer();

        const auto length = renderPass (
            processor, job, [&] (juce::AudioBuffer<float>& block) {
                level.process (block);

                if (! writer.writeFromAudioSampleBuffer (block, 0, block.getNumSamples()))
                    throw CommandLineError ("writing the output failed (disk full, or larger than a "
                                            + options.format.name() + " file can hold?)");
            },
            progress);

        if (progress)
            bar.finish();

        return length;
    }

    /** The spectrogram of the finished audio, in a temporary file beside the PNG it is for. */
    std::unique_ptr<juce::TemporaryFile> drawPlot (const juce::File& tool, OutputAudioFile& output, const RenderOptions& options)
    {
        auto picture = std::make_unique<juce::TemporaryFile> (options.plot, juce::TemporaryFile::useHiddenFile);
        SonogramPlot::draw (tool, output.finishWriting(), picture->getFile(), options.output.getFileName());
        return picture;
    }

    void render (const RenderOptions& options)
    {
        // From here on, Ctrl-C and SIGTERM stop the run and remove what it had begun to write.
        StopRequest::catchSignals();
        selectPresetsFile (options);
        const auto processor = makeProcessor (options);

        // Everything that can refuse is asked before the first sample is rendered.
        const bool plotting = options.plot != juce::File();
        const auto plotTool = plotting ? SonogramPlot::findTool() : juce::File();

        if (plotting)
            OutputAudioFile::checkDestination (options.plot, options.force, "--plot");

        auto material = openMaterial (options);
        OutputAudioFile output (options.output, options.force, options.format, material.sampleRate, material.numChannels);

        const OfflineRenderer::Job job { *material.source, material.length, material.numChannels,
                                         material.sampleRate, options.blockSize, options.tailSeconds };
        const double inputSeconds = (double) material.length / material.sampleRate;

        OutputLevel level (outputGain (job, options, inputSeconds));
        const auto length = renderInto (output, level, *processor, job, options, inputSeconds);

        // Float files keep whatever lies beyond full scale; integer samples are cut off there.
        if (! options.format.isFloat() && level.numClipped() > 0)
            std::cerr << "vesk-render: " << level.clippingWarning() << std::endl;

        const auto picture = plotting ? drawPlot (plotTool, output, options) : nullptr;
        StopRequest::throwIfRequested();
        output.commit();

        if (picture != nullptr && ! picture->overwriteTargetFileWithTemporary())
            throw CommandLineError ("cannot move the spectrogram into place at '" + options.plot.getFullPathName() + "'");

        const auto seconds = [&] (juce::int64 samples) { return juce::String ((double) samples / material.sampleRate, 2); };
        std::cout << "wrote " << options.output.getFullPathName() << " (" << seconds (length) << " s with a "
                  << seconds (length - material.length) << " s tail, " << material.numChannels << " ch, "
                  << material.sampleRate << " Hz, peak " << OutputLevel::decibelsText (level.peak()) << ")" << std::endl;

        if (plotting)
            std::cout << "wrote " << options.plot.getFullPathName() << " (spectrogram)" << std::endl;
    }

    int run (const juce::StringArray& args)
    {
        const auto options = RenderOptions::parse (args);

        switch (options.action)
        {
            case RenderOptions::Action::help:
                std::cout << RenderOptions::usage();
                return 0;

            case RenderOptions::Action::version:
                std::cout << ProgramVersion::text ("vesk-render");
                return 0;

            case RenderOptions::Action::listParams:
                std::cout << ParameterAssignment::describeAll();
                return 0;

            case RenderOptions::Action::listPresets:
            {
                selectPresetsFile (options);
                CorvaneAudioProcessor processor;
                std::cout << PresetCatalog::describeAll (processor.presetManager);
                return 0;
            }

            case RenderOptions::Action::render:
                render (options);
                return 0;
        }

        return 0;
    }
}

int main (int argc, char* argv[])
{
    return CommandLineTool::run ("vesk-render", argc, argv, run);
}
