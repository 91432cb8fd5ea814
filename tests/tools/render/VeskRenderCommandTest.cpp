// Runs the built vesk-render the way a user does and checks what they would see.

#include "AudioWriterFactory.h"
#include "TestSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    struct Result
    {
        int exitCode;
        juce::String output;
    };

    Result runRender (const juce::StringArray& args)
    {
        juce::StringArray command { VESK_RENDER_PATH };
        command.addArray (args);
        juce::ChildProcess process;

        if (! process.start (command))
            return { -1, "could not start " + command.joinIntoString (" ") };

        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return { (int) process.getExitCode(), output };
    }

    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits = 32)
    {
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (file);
        auto writer = createAudioWriter (wav, stream, rate, audio.getNumChannels(), bits);
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    struct ReadBack
    {
        juce::AudioBuffer<float> audio;
        double sampleRate = 0;
        int bits = 0;
        bool isFloat = false;
    };

    ReadBack readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
        ReadBack r;
        if (reader == nullptr)
            return r;
        r.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&r.audio, 0, (int) reader->lengthInSamples, 0, true, true);
        r.sampleRate = reader->sampleRate;
        r.bits = (int) reader->bitsPerSample;
        r.isFloat = reader->usesFloatingPointData;
        return r;
    }

    class VeskRenderCommand : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = juce::File::createTempFile ("vesk-render-test");
            folder.createDirectory();
            input = folder.getChildFile ("input.wav");
            writeWav (input, makeNoise (2, 24000, 1, 0.3f), 48000.0);
        }

        void TearDown() override   { folder.deleteRecursively(); }

        juce::String path (const char* name) const   { return folder.getChildFile (name).getFullPathName(); }

        juce::File folder, input;
    };
}

TEST_F (VeskRenderCommand, RendersStereoAndMonoFilesAtTheirOwnRateAndFormat)
{
    auto r = runRender ({ "--set", "wetLevel=0.7", "--tail", "0.5", input.getFullPathName(), path ("out.wav") });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    auto out = readWav (folder.getChildFile ("out.wav"));
    EXPECT_EQ (out.audio.getNumChannels(), 2);
    EXPECT_EQ (out.audio.getNumSamples(), 24000 + 24000);
    EXPECT_EQ (out.sampleRate, 48000.0);
    EXPECT_TRUE (out.isFloat);
    EXPECT_GT (rms (out.audio, 0, 24000, 24000), 1.0e-3f);   // the tail rings on after the input

    const auto mono = folder.getChildFile ("mono.wav");
    writeWav (mono, makeNoise (1, 4410, 2, 0.3f), 44100.0, 16);
    r = runRender ({ "--bits", "16", mono.getFullPathName(), path ("mono-out.wav") });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    out = readWav (folder.getChildFile ("mono-out.wav"));
    EXPECT_EQ (out.audio.getNumChannels(), 1);
    EXPECT_EQ (out.bits, 16);
    EXPECT_FALSE (out.isFloat);
}

TEST_F (VeskRenderCommand, DemoProducesAudibleReverb)
{
    const auto dry = runRender ({ "--demo", "--set", "wetLevel=0", path ("dry.wav") });
    const auto wet = runRender ({ "--demo", "--set", "wetLevel=0.6", "--set", "roomSize=0.8", path ("wet.wav") });
    ASSERT_EQ (dry.exitCode, 0) << dry.output;
    ASSERT_EQ (wet.exitCode, 0) << wet.output;
    EXPECT_TRUE (wet.output.contains (path ("wet.wav")));

    const auto dryOut = readWav (folder.getChildFile ("dry.wav"));
    const auto wetOut = readWav (folder.getChildFile ("wet.wav"));
    ASSERT_EQ (wetOut.audio.getNumSamples(), 7 * 44100);

    // The phrase has died away by six seconds; what is heard there is the reverb's tail.
    const int from = 6 * 44100, length = 44100 / 2;
    EXPECT_GT (rms (wetOut.audio, 0, from, length), 1.0e-4f);
    EXPECT_GT (rms (wetOut.audio, 0, from, length), 30.0f * rms (dryOut.audio, 0, from, length));
}

TEST_F (VeskRenderCommand, BadInputFailsWithOneClearLineAndLosesNothing)
{
    const auto existing = folder.getChildFile ("existing.wav");
    existing.replaceWithText ("precious");
    const auto notAudio = folder.getChildFile ("notes.wav");
    notAudio.replaceWithText ("this is not audio");
    const auto threeChannels = folder.getChildFile ("three.wav");
    writeWav (threeChannels, makeNoise (3, 1000, 3), 44100.0);

    struct Case { juce::StringArray args; const char* mentions; };
    const Case cases[] = {
        { { path ("missing.wav"), path ("o1.wav") }, "does not exist" },
        { { notAudio.getFullPathName(), path ("o2.wav") }, "not a readable WAV, AIFF or FLAC" },
        { { threeChannels.getFullPathName(), path ("o3.wav") }, "3 channels" },
        { { "--set", "noSuchThing=1", input.getFullPathName(), path ("o4.wav") }, "unknown parameter ID 'noSuchThing'" },
        { { "--set", "preDelay=150", input.getFullPathName(), path ("o5.wav") }, "outside its range 0 to 100" },
        { { "--set", "highCut=500", input.getFullPathName(), path ("o6.wav") }, "1000 to 20000" },
        { { "--set", "roomSize=big", input.getFullPathName(), path ("o7.wav") }, "not a number" },
        { { "--set", "roomSize=0.5.5", input.getFullPathName(), path ("o12.wav") }, "not a number" },
        { { "--set", "roomSize=1e2147483648", input.getFullPathName(), path ("o13.wav") }, "not a number" },
        { { input.getFullPathName(), input.getFullPathName() }, "is the input file" },
        { { input.getFullPathName(), folder.getFullPathName() + "/./input.wav" }, "is the input file" },
        { { input.getFullPathName(), existing.getFullPathName() }, "--force" },
        { { input.getFullPathName(), path ("no-such-folder/out.wav") }, "does not exist" },
    };

    juce::MemoryBlock inputBefore, inputAfter;
    input.loadFileAsData (inputBefore);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" ").toStdString());
        const auto r = runRender (c.args);
        EXPECT_EQ (r.exitCode, 1);
        EXPECT_TRUE (r.output.startsWith ("vesk-render: ")) << r.output;
        EXPECT_TRUE (r.output.contains (c.mentions)) << r.output;
        EXPECT_EQ (r.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << r.output;
    }

    EXPECT_EQ (existing.loadFileAsString(), "precious");
    input.loadFileAsData (inputAfter);
    EXPECT_TRUE (inputAfter == inputBefore);

    // Nothing half-written is left behind: only the files the test made are there.
    juce::StringArray left;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        left.add (f.getFileName());
    left.sort (false);
    EXPECT_EQ (left, juce::StringArray ({ "existing.wav", "input.wav", "notes.wav", "three.wav" }));
}

TEST_F (VeskRenderCommand, ForceReplacesAnExistingOutput)
{
    const auto existing = folder.getChildFile ("existing.wav");
    existing.replaceWithText ("old");
    const auto r = runRender ({ "--force", input.getFullPathName(), existing.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (readWav (existing).audio.getNumSamples(), 24000);
}

TEST_F (VeskRenderCommand, ListsEveryParameterWithRangeAndDefault)
{
    const auto r = runRender ({ "--list-params" });
    ASSERT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("veltSpeed")) << r.output;
    EXPECT_TRUE (r.output.contains ("Velt Speed"));
    EXPECT_TRUE (r.output.contains ("0.5 to 8"));
    EXPECT_TRUE (r.output.contains ("highCut"));
    EXPECT_TRUE (r.output.contains ("1000 to 20000"));
    EXPECT_EQ (juce::StringArray::fromLines (r.output.trim()).size(), 15);   // header and fourteen rows
}
