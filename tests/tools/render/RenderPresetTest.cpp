/*
 * Checks the --preset and --presets-file options: how they parse, that applying a preset to
 * CorvaneAudioProcessor renders the same as setting each of its values with --set, that --set
 * values win whatever their place on the line, and that a preset from a user presets file is
 * found. The fixture holds a TemporaryPresetsFile for the length of each test, and the last test
 * writes its own preset into it. renderWith runs a fixed noise burst through OfflineRenderer into
 * an in-memory 32-bit WAV, so two option sets can be compared byte for byte.
 */
#include "AudioWriterFactory.h"
#include "CommandLineError.h"
#include "OfflineRenderer.h"
#include "RenderOptions.h"
#include "TemporaryPresetsFile.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{
    RenderOptions parse (juce::StringArray args)
    {
        // Appends INPUT and OUTPUT so each test gives only its options and the parser still sees a
        // complete command line.
        args.addArray ({ "in.wav", "out.wav" });
        return RenderOptions::parse (args);
    }

    /** The WAV bytes vesk-render would write for a fixed noise burst with these options. */
    juce::MemoryBlock renderWith (const juce::StringArray& args)
    {
        CorvaneAudioProcessor processor;
        parse (args).settings.applyTo (processor);

        // The same arguments on every call give the same input, so identical settings must yield
        // identical bytes.
        auto input = testing_support::makeNoise (2, 8000, 11, 0.4f);
        juce::MemoryAudioSource source (input, false);
        // Every field is fixed, so two calls differ only in the processor settings applied above.
        const OfflineRenderer::Job job { source, input.getNumSamples(), 2, 44100.0, 256, 0.5 };

        juce::MemoryBlock wavBytes;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::MemoryOutputStream> (wavBytes, false);
        auto writer = createAudioWriter (wav, stream, 44100.0, 2, 32);
        OfflineRenderer::render (processor, job, *writer);
        // Destroying the writer lets it finish the WAV in wavBytes before the block is returned;
        // the header sizes are only final then.
        writer.reset();
        return wavBytes;
    }

    class RenderPreset : public ::testing::Test
    {
    protected:
        testing_support::TemporaryPresetsFile presetsFile;
    };
}

TEST_F (RenderPreset, ParsesThePresetOptions)
{
    const auto options = parse ({ "--preset", "Dark Room", "--presets-file", "mine.xml" });
    EXPECT_EQ (options.settings.presetName, "Dark Room");
    EXPECT_EQ (options.presetsFile, juce::File::getCurrentWorkingDirectory().getChildFile ("mine.xml"));

    EXPECT_EQ (RenderOptions::parse ({ "--list-presets" }).action, RenderOptions::Action::listPresets);

    // Both an empty name and a missing value must be refused with a message that begins "--preset
    // needs".
    for (const auto& args : { juce::StringArray { "--preset", "" }, juce::StringArray { "--preset" } })
    {
        try
        {
            RenderOptions::parse (args);
            // Reached only if parse does not throw.
            ADD_FAILURE() << "accepted " << args.joinIntoString (" ");
        }
        catch (const CommandLineError& e)
        {
            EXPECT_TRUE (e.text().startsWith ("--preset needs")) << e.text();
        }
    }
}

TEST_F (RenderPreset, APresetRendersExactlyLikeItsValuesSetOneByOne)
{
    const auto throughPreset = renderWith ({ "--preset", "Cathedral" });
    // These must be exactly the values the Cathedral preset holds; if the preset changes, this
    // list has to follow or the byte comparison fails.
    const auto throughSets = renderWith ({ "--set", "roomSize=0.95", "--set", "damping=0.1", "--set", "wetLevel=0.7",
                                           "--set", "width=1", "--set", "veltEffect=0", "--set", "veltSpeed=2.5",
                                           "--set", "ghostMode=0", "--set", "phantomMode=0", "--set", "preDelay=35",
                                           "--set", "highCut=20000", "--set", "lowCut=20", "--set", "widthMod=0",
                                           "--set", "reverseReverb=0", "--set", "freeze=0" });

    EXPECT_TRUE (throughPreset == throughSets);
    EXPECT_FALSE (throughPreset == renderWith ({}));   // the start preset sounds different
}

TEST_F (RenderPreset, ThePresetComesFirstAndEverySetRefinesIt)
{
    // Both orders must end with roomSize from --set and preDelay 35 from the preset, so the preset
    // is applied first wherever it stands on the line.
    for (const auto& args : { juce::StringArray { "--preset", "Cathedral", "--set", "roomSize=0.3" },
                              juce::StringArray { "--set", "roomSize=0.3", "--preset", "Cathedral" } })
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        CorvaneAudioProcessor processor;
        parse (args).settings.applyTo (processor);
        EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue ("roomSize")->load(), 0.3f);
        EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue ("preDelay")->load(), 35.0f);
    }
}

TEST_F (RenderPreset, AUserPresetFromThePresetsFileCanBeRendered)
{
    // The file holds one preset that sets only preDelay; applying it by name must read 77 from
    // this file.
    presetsFile.write ("<Presets><Preset name=\"Long Hall\"><Param id=\"preDelay\" value=\"77\"/></Preset></Presets>");
    CorvaneAudioProcessor processor;
    parse ({ "--preset", "Long Hall" }).settings.applyTo (processor);
    EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue ("preDelay")->load(), 77.0f);
}
