// vesk-render: runs an audio file, or the built-in demo, through Vesk Reverb.

#include "CommandLineTool.h"
#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "DemoSignal.h"
#include "InputAudioFile.h"
#include "OfflineRenderer.h"
#include "OutputAudioFile.h"
#include "PresetCatalog.h"
#include "ProgressBar.h"
#include "RenderOptions.h"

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
        std::unique_ptr<juce::AudioSource> source;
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

    void render (const RenderOptions& options)
    {
        selectPresetsFile (options);
        CorvaneAudioProcessor processor;
        options.applySettings (processor);

        auto material = openMaterial (options);
        OutputAudioFile output (options.output, options.force, material.sampleRate,
                                material.numChannels, options.bitsPerSample);

        const OfflineRenderer::Job job { *material.source, material.length, material.numChannels,
                                         material.sampleRate, options.blockSize, options.tailSeconds };

        const double seconds = (double) material.length / material.sampleRate + options.tailSeconds;
        ProgressBar bar (std::cerr, "rendering");
        std::function<void (double)> progress;

        // Redrawing in place only makes sense on a terminal; logs would fill with bars.
        if (seconds >= progressBarFromSeconds && isatty (STDERR_FILENO) != 0)
            progress = [&bar] (double fraction) { bar.update (fraction); };

        OfflineRenderer::render (processor, job, output.writer(), progress);

        if (progress)
            bar.finish();

        output.commit();
        std::cout << "wrote " << options.output.getFullPathName() << " ("
                  << juce::String (seconds, 2) << " s, " << material.numChannels << " ch, "
                  << material.sampleRate << " Hz)" << std::endl;
    }

    int run (const juce::StringArray& args)
    {
        const auto options = RenderOptions::parse (args);

        switch (options.action)
        {
            case RenderOptions::Action::help:
                std::cout << RenderOptions::usage();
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
