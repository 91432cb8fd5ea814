// Runs the built vesk-render the way a user does and checks what they would see.

#include "AudioWriterFactory.h"
#include "CaseName.h"
#include "TestSignals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;

namespace
{
    // Exit code and the text the program printed; -1 with a message means it could not be started.
    struct Result
    {
        int exitCode;
        juce::String output;
    };

    Result run (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        // Started with a StringArray, ChildProcess captures both stdout and stderr by default, so
        // output holds error lines too.
        if (! process.start (command))
            return { -1, "could not start " + command.joinIntoString (" ") };

        // All output is read before the wait, so a child cannot block on a full pipe; the wait
        // then gives up after 60 seconds.
        const auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        return { (int) process.getExitCode(), output };
    }

    Result runRender (const juce::StringArray& args)
    {
        // VESK_RENDER_PATH is a macro supplied to the build that names the built program.
        juce::StringArray command { VESK_RENDER_PATH };
        command.addArray (args);
        return run (command);
    }

    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits = 32)
    {
        // FileOutputStream appends to an existing file, so the old file is deleted first to get a
        // fresh one.
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (file);
        auto writer = createAudioWriter (wav, stream, rate, audio.getNumChannels(), bits);
        // In a void helper, ASSERT_NE returns only from this helper; the calling test goes on.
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

    // Returns an empty ReadBack (no channels, rate and bits zero) when the file is not a readable
    // WAV, so callers' checks fail rather than crash.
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
            // createTempFile gives a fresh name that does not exist yet; it is made a folder so
            // each test gets its own empty directory, removed whole in TearDown.
            folder = juce::File::createTempFile ("vesk-render-test");
            folder.createDirectory();
            input = folder.getChildFile ("input.wav");
            // 24000 stereo frames at 48 kHz, half a second; later tests work out output lengths
            // from this count.
            writeWav (input, makeNoise (2, 24000, 1, 0.3f), 48000.0);
        }

        void TearDown() override { folder.deleteRecursively(); }

        juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

        juce::File folder, input;
    };
}

TEST_F (VeskRenderCommand, RendersStereoAndMonoFilesAtTheirOwnRateAndFormat)
{
    // --tail 0.5 at 48 kHz adds 24000 frames, so the output holds 48000.
    auto r = runRender ({ "--set", "wetLevel=0.7", "--tail", "0.5", input.getFullPathName(), path ("out.wav") });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    auto out = readWav (folder.getChildFile ("out.wav"));
    EXPECT_EQ (out.audio.getNumChannels(), 2);
    EXPECT_EQ (out.audio.getNumSamples(), 24000 + 24000);
    EXPECT_EQ (out.sampleRate, 48000.0);
    EXPECT_TRUE (out.isFloat);
    EXPECT_GT (rms (out.audio, 0, 24000, 24000), 1.0e-3f);   // the tail rings on after the input

    const auto mono = folder.getChildFile ("mono.wav");
    // A mono 16-bit file at 44.1 kHz checks that channel count and rate follow the input, while
    // --bits alone sets the output depth.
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
    // Both renders use --demo with no tail and differ only in wet level and room size, so the dry
    // one gives the level the wet tail is compared against.
    const auto dry = runRender ({ "--demo", "--tail", "0", "--set", "wetLevel=0", path ("dry.wav") });
    const auto wet = runRender ({ "--demo", "--tail", "0", "--set", "wetLevel=0.6", "--set", "roomSize=0.8", path ("wet.wav") });
    ASSERT_EQ (dry.exitCode, 0) << dry.output;
    ASSERT_EQ (wet.exitCode, 0) << wet.output;
    // The program reports the output path in what it prints.
    EXPECT_TRUE (wet.output.contains (path ("wet.wav")));

    const auto dryOut = readWav (folder.getChildFile ("dry.wav"));
    const auto wetOut = readWav (folder.getChildFile ("wet.wav"));
    // With --tail 0 the demo lasts exactly seven seconds at 44.1 kHz.
    ASSERT_EQ (wetOut.audio.getNumSamples(), 7 * 44100);

    // The phrase has died away by six seconds; what is heard there is the reverb's tail.
    const int from = 6 * 44100, length = 44100 / 2;
    EXPECT_GT (rms (wetOut.audio, 0, from, length), 1.0e-4f);
    // Beyond being audible, the wet tail must be at least 30 times the dry RMS over the half
    // second from six seconds, about 29.5 dB above it.
    EXPECT_GT (rms (wetOut.audio, 0, from, length), 30.0f * rms (dryOut.audio, 0, from, length));
}

TEST_F (VeskRenderCommand, BadInputFailsWithOneClearLineAndLosesNothing)
{
    // These files exist before any case runs; the final checks require their contents unchanged
    // and no other file added beside them.
    const auto existing = folder.getChildFile ("existing.wav");
    existing.replaceWithText ("precious");
    const auto existingPicture = folder.getChildFile ("existing.png");
    existingPicture.replaceWithText ("precious picture");
    const auto notAudio = folder.getChildFile ("notes.wav");
    notAudio.replaceWithText ("this is not audio");
    const auto threeChannels = folder.getChildFile ("three.wav");
    // Three channels are written so that the program's refusal of that channel count can be
    // checked.
    writeWav (threeChannels, makeNoise (3, 1000, 3), 44100.0);

    struct Case
    {
        juce::StringArray args;
        const char* mentions;
    };
    // Every case must end with exit code 1 and one line that begins "vesk-render: " and holds the
    // phrase. Each output name is distinct, so one case's leftovers cannot mask another's. The
    // "/./" path must still be recognised as the input file. An exponent beyond the int range must
    // be refused as not a number. freeze=on without --tail is refused with advice to give a tail
    // length.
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
        { { "--set", "freeze=maybe", input.getFullPathName(), path ("o14.wav") }, "freeze is not a switch setting (use on, off, 1 or 0)" },
        { { "--set", "freeze=on", input.getFullPathName(), path ("o15.wav") }, "give the length of the tail with --tail SECONDS" },
        { { input.getFullPathName(), path ("o16.mp3") }, "writes .wav, .aif, .aiff and .flac" },
        { { "--plot", existingPicture.getFullPathName(), input.getFullPathName(), path ("o17.wav") }, "existing.png' already exists" },
        { { "--plot", path ("no-such-folder/p.png"), input.getFullPathName(), path ("o18.wav") }, "--plot folder" },
    };

    juce::MemoryBlock inputBefore, inputAfter;
    // The input's bytes before all cases, compared afterwards to show that no case changed it.
    input.loadFileAsData (inputBefore);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" ").toStdString());
        const auto r = runRender (c.args);
        EXPECT_EQ (r.exitCode, 1);
        EXPECT_TRUE (r.output.startsWith ("vesk-render: ")) << r.output;
        EXPECT_TRUE (r.output.contains (c.mentions)) << r.output;
        // trimEnd drops the final newline, so any newline still found means more than one line was
        // printed.
        EXPECT_EQ (r.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << r.output;
    }

    EXPECT_EQ (existing.loadFileAsString(), "precious");
    EXPECT_EQ (existingPicture.loadFileAsString(), "precious picture");
    input.loadFileAsData (inputAfter);
    EXPECT_TRUE (inputAfter == inputBefore);

    // Nothing half-written is left behind: only the files the test made are there.
    juce::StringArray left;
    // Only files at the top level, without following links; findFiles leaves directories out of
    // the list.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        left.add (f.getFileName());
    // Sorted case-sensitively so the order matches the literal list below.
    left.sort (false);
    EXPECT_EQ (left, juce::StringArray ({ "existing.png", "existing.wav", "input.wav", "notes.wav", "three.wav" }));
}

TEST_F (VeskRenderCommand, ForceReplacesAnExistingOutput)
{
    const auto existing = folder.getChildFile ("existing.wav");
    existing.replaceWithText ("old");
    // The existing file holds text, not audio; with --force it is replaced by a 24000-frame
    // render, since --tail is 0.
    const auto r = runRender ({ "--force", "--tail", "0", input.getFullPathName(), existing.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_EQ (readWav (existing).audio.getNumSamples(), 24000);
}

TEST_F (VeskRenderCommand, ListsEveryParameterWithRangeAndDefault)
{
    // --list-params needs no INPUT or OUTPUT.
    const auto r = runRender ({ "--list-params" });
    ASSERT_EQ (r.exitCode, 0);
    EXPECT_TRUE (r.output.contains ("veltSpeed")) << r.output;
    EXPECT_TRUE (r.output.contains ("Velt Speed"));
    EXPECT_TRUE (r.output.contains ("0.5 to 8"));
    EXPECT_TRUE (r.output.contains ("highCut"));
    EXPECT_TRUE (r.output.contains ("1000 to 20000"));
    EXPECT_EQ (juce::StringArray::fromLines (r.output.trim()).size(), 15);   // header and fourteen rows
}

TEST_F (VeskRenderCommand, VersionNamesTheProgramAndTheProductVersion)
{
    const auto r = runRender ({ "--version" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    // The first line must be the program name, the product name in parentheses and
    // JucePlugin_VersionString from the build.
    EXPECT_EQ (juce::StringArray::fromLines (r.output)[0], juce::String ("vesk-render (Vesk Reverb) ") + JucePlugin_VersionString);
    EXPECT_TRUE (r.output.contains ("GPLv3+"));
}

namespace
{
    // One output-format case: the test name, the output file, extra options, and the format name,
    // bit depth and float flag the reader must report.
    struct FormatCase
    {
        const char* name;
        const char* fileName;
        juce::StringArray extraArgs;
        const char* formatName;
        int bits;
        bool isFloat;
    };

    // gtest calls PrintTo to show a parameter; printing only the name keeps failure messages
    // short.
    void PrintTo (const FormatCase& c, std::ostream* os)
    {
        *os << c.name;
    }

    // Reuses the fixture's folder and input, and adds the FormatCase parameter.
    class VeskRenderOutputFormat : public VeskRenderCommand,
                                   public ::testing::WithParamInterface<FormatCase>
    {
    };
}

TEST_P (VeskRenderOutputFormat, FollowsTheExtension)
{
    const auto& c = GetParam();
    juce::StringArray args (c.extraArgs);
    args.addArray ({ "--tail", "0", input.getFullPathName(), path (c.fileName) });
    const auto r = runRender (args);
    ASSERT_EQ (r.exitCode, 0) << r.output;

    juce::AudioFormatManager formats;
    // The manager opens the file with the registered reader that matches its extension, so the
    // file must really parse as that format for the reader to be non-null.
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (folder.getChildFile (c.fileName)));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->getFormatName(), c.formatName);
    EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
    EXPECT_EQ (reader->usesFloatingPointData, c.isFloat);
    // --tail 0 keeps the output length equal to the 24000 input frames.
    EXPECT_EQ (reader->lengthInSamples, 24000);
    EXPECT_EQ (reader->numChannels, 2u);
}

// The last case writes OUT.FLAC, so the extension match must ignore letter case.
INSTANTIATE_TEST_SUITE_P (, VeskRenderOutputFormat,
                          ::testing::Values (FormatCase { "Wav", "out.wav", {}, "WAV file", 32, true },
                                             FormatCase { "Wav16", "out.wav", { "--bits", "16" }, "WAV file", 16, false },
                                             FormatCase { "Aif", "out.aif", {}, "AIFF file", 24, false },
                                             FormatCase { "Aiff16", "out.aiff", { "--bits", "16" }, "AIFF file", 16, false },
                                             FormatCase { "Flac", "out.flac", {}, "FLAC file", 24, false },
                                             FormatCase { "UpperCaseFlac16", "OUT.FLAC", { "--bits", "16" }, "FLAC file", 16, false }),
                          testing_support::CaseName());

TEST_F (VeskRenderCommand, WritesFloatWavWithTheHeaderReadersExpect)
{
    const auto monoInput = folder.getChildFile ("mono.wav");
    // A mono input is rendered too, so the header fields are checked with one and with two
    // channels.
    writeWav (monoInput, makeNoise (1, 4800, 4, 0.3f), 48000.0);

    struct Case
    {
        juce::File in;
        const char* out;
        int channels;
    };
    for (const auto& c : { Case { input, "stereo-out.wav", 2 }, Case { monoInput, "mono-out.wav", 1 } })
    {
        SCOPED_TRACE (c.out);
        ASSERT_EQ (runRender ({ "--tail", "0.1", c.in.getFullPathName(), path (c.out) }).exitCode, 0);

        juce::MemoryBlock bytes;
        folder.getChildFile (c.out).loadFileAsData (bytes);
        const auto* data = static_cast<const char*> (bytes.getData());
        // Little-endian readers of a 16- or 32-bit field at a byte offset in the file.
        const auto u16 = [data] (size_t at) { return (int) juce::ByteOrder::littleEndianShort (data + at); };
        const auto u32 = [data] (size_t at) { return (size_t) juce::ByteOrder::littleEndianInt (data + at); };

        // The data chunk's id sits at 50 and its size at 54, so samples start at 58; at least that
        // many bytes must exist before any field is read.
        ASSERT_GE (bytes.getSize(), 58u);
        ASSERT_EQ (juce::String (data + 12, 4), "fmt ");
        // A format chunk size of 18 leaves room for the two-byte cbSize field, which is checked to
        // be 0 at 36.
        EXPECT_EQ (u32 (16), 18u) << "the format chunk has its extended part";
        EXPECT_EQ (u16 (20), 3) << "WAVE_FORMAT_IEEE_FLOAT";
        EXPECT_EQ (u16 (22), c.channels);
        EXPECT_EQ (u16 (34), 32);
        EXPECT_EQ (u16 (36), 0) << "cbSize";
        // With an 18-byte format chunk starting at 20, the next chunk begins at 38 (20 + 18); a
        // fact chunk must come there and the data chunk at 50.
        ASSERT_EQ (juce::String (data + 38, 4), "fact");
        ASSERT_EQ (juce::String (data + 50, 4), "data");
        // RIFF size counts everything after its own 8-byte header, and data size plus 58 must also
        // reach the end, so nothing follows the samples.
        EXPECT_EQ (u32 (4) + 8, bytes.getSize()) << "RIFF size";
        EXPECT_EQ (u32 (54) + 58, bytes.getSize()) << "data size";
        // Frames from the fact chunk times 4 bytes per float sample times channels, plus 58, must
        // give the file length; for example, the stereo render has 24000 + 4800 frames, so 28800 ×
        // 4 × 2 + 58 = 230458 bytes.
        EXPECT_EQ (u32 (46) * 4 * (size_t) c.channels + 58, bytes.getSize()) << "fact: frames";

        // What sox thinks of the header is what matters to its users.
        const auto sox = run ({ "sox", "--i", folder.getChildFile (c.out).getFullPathName() });
        // sox must be on PATH for this test; if it cannot start, run returns exit code -1 and this
        // check fails.
        EXPECT_EQ (sox.exitCode, 0) << sox.output;
        EXPECT_TRUE (sox.output.contains ("32-bit Floating Point PCM")) << sox.output;
        // Any warning sox gives about the file fails the check, whatever the letter case.
        EXPECT_FALSE (sox.output.containsIgnoreCase ("warn")) << sox.output;
    }
}

TEST_F (VeskRenderCommand, WarnsAboutClippedIntegerSamplesAndNeverAboutFloat)
{
    const auto loudInput = folder.getChildFile ("loud.wav");
    // Full-level noise, with a full wet mix and +12 dB gain, is made to go past full scale.
    writeWav (loudInput, makeNoise (2, 12000, 8, 1.0f), 48000.0);
    const juce::StringArray loud { "--tail", "0", "--set", "wetLevel=1", "--gain", "12", loudInput.getFullPathName() };

    auto floatArgs = loud;
    floatArgs.add (path ("float.wav"));
    const auto asFloat = runRender (floatArgs);
    ASSERT_EQ (asFloat.exitCode, 0) << asFloat.output;
    EXPECT_FALSE (asFloat.output.contains ("clipped")) << asFloat.output;

    const auto floatOut = readWav (folder.getChildFile ("float.wav"));
    // Counts samples beyond ±1 in the float render; each integer render must report exactly this
    // count, so the same options must give the same samples whatever the bit depth.
    int beyondFullScale = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < floatOut.audio.getNumSamples(); ++i)
            beyondFullScale += std::abs (floatOut.audio.getSample (ch, i)) > 1.0f ? 1 : 0;
    ASSERT_GT (beyondFullScale, 0) << "the fixture must clip";

    for (const auto* bits : { "16", "24" })
    {
        SCOPED_TRACE (bits);
        auto args = loud;
        args.addArray ({ "--bits", bits, path ((juce::String ("int") + bits + ".wav").toRawUTF8()) });
        const auto r = runRender (args);
        ASSERT_EQ (r.exitCode, 0) << r.output;
        // The expected peak is printed with one decimal; for example, a float peak of 2.0 gives
        // "+6.0 dBFS".
        EXPECT_TRUE (r.output.contains ("vesk-render: warning: " + juce::String (beyondFullScale)
                                        + " samples clipped at full scale (peak +" + juce::String (20.0 * std::log10 (peak (floatOut.audio)), 1)
                                        + " dBFS)"))
            << r.output;
    }
}

TEST_F (VeskRenderCommand, GainAndNormalizeSetTheOutputLevel)
{
    const auto loudInput = folder.getChildFile ("loud.wav");
    writeWav (loudInput, makeNoise (2, 12000, 8, 1.0f), 48000.0);

    struct Case
    {
        juce::StringArray level;
        float expectedPeak;
    };
    // Peaks normalized to -1, 0 and -20.5 dBFS; the 24-bit output must hit each within 2e-6.
    const Case cases[] = { { { "--normalize", "-1" }, juce::Decibels::decibelsToGain (-1.0f) },
                           { { "--normalize", "0" }, 1.0f },
                           { { "--normalize", "-20.5" }, juce::Decibels::decibelsToGain (-20.5f) } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level.joinIntoString (" ").toStdString());
        juce::StringArray args (c.level);
        // --force lets every case reuse n.wav.
        args.addArray ({ "--force", "--bits", "24", "--set", "wetLevel=1", "--tail", "0.3", loudInput.getFullPathName(), path ("n.wav") });
        const auto r = runRender (args);
        ASSERT_EQ (r.exitCode, 0) << r.output;
        // A peak at or below 0 dBFS leaves nothing clipped to warn about.
        EXPECT_FALSE (r.output.contains ("clipped")) << r.output;
        EXPECT_NEAR (peak (readWav (folder.getChildFile ("n.wav")).audio), c.expectedPeak, 2.0e-6f);
    }

    // --gain scales the very samples an unscaled render gives.
    ASSERT_EQ (runRender ({ "--set", "wetLevel=1", "--tail", "0.3", loudInput.getFullPathName(), path ("plain.wav") }).exitCode, 0);
    ASSERT_EQ (runRender ({ "--gain", "-6", "--set", "wetLevel=1", "--tail", "0.3", loudInput.getFullPathName(), path ("quieter.wav") }).exitCode, 0);
    const auto plain = readWav (folder.getChildFile ("plain.wav")).audio;
    const auto quieter = readWav (folder.getChildFile ("quieter.wav")).audio;
    // --gain must change only the level, so lengths agree and each sample scales by the linear
    // gain, about 0.501 for -6 dB.
    ASSERT_EQ (plain.getNumSamples(), quieter.getNumSamples());
    EXPECT_FLOAT_EQ (quieter.getSample (0, 5000), plain.getSample (0, 5000) * juce::Decibels::decibelsToGain (-6.0f));
    EXPECT_NEAR (peak (quieter), peak (plain) * juce::Decibels::decibelsToGain (-6.0f), 1.0e-6f);
}

TEST_F (VeskRenderCommand, TheAutomaticTailRingsOutAndTailZeroStopsWithTheInput)
{
    const auto automatic = runRender ({ input.getFullPathName(), path ("auto.wav") });
    const auto none = runRender ({ "--tail", "0", input.getFullPathName(), path ("none.wav") });
    ASSERT_EQ (automatic.exitCode, 0) << automatic.output;
    ASSERT_EQ (none.exitCode, 0) << none.output;

    const auto ringing = readWav (folder.getChildFile ("auto.wav")).audio;
    // The tail length the processor reports sets the upper bound for the automatic tail.
    const auto reportedTail = CorvaneAudioProcessor().getTailLengthSeconds();
    EXPECT_EQ (readWav (folder.getChildFile ("none.wav")).audio.getNumSamples(), 24000);
    EXPECT_GT (ringing.getNumSamples(), 24000 + 48000) << "the start-up settings ring for well over a second";
    // At 48 kHz the automatic tail may add at most the reported tail length converted to frames.
    EXPECT_LE (ringing.getNumSamples(), 24000 + (int) std::llround (reportedTail * 48000.0));
    // The last 4800 frames, a tenth of a second, are compared with the peak of the first 24000,
    // the part the input covers.
    EXPECT_LT (peak (ringing, ringing.getNumSamples() - 4800, 4800), 1.0e-3f * peak (ringing, 0, 24000))
        << "the tail has died away by 60 dB at least";
}

TEST_F (VeskRenderCommand, PlotsASpectrogramBesideTheOutput)
{
    const auto r = runRender ({ "--tail", "0.5", "--plot", path ("out.png"), input.getFullPathName(), path ("out.wav") });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("wrote " + path ("out.png"))) << r.output;

    const auto picture = juce::ImageFileFormat::loadFrom (folder.getChildFile ("out.png"));
    ASSERT_TRUE (picture.isValid());
    EXPECT_GT (picture.getWidth(), 960);
    EXPECT_GT (picture.getHeight(), 2 * 257) << "one panel per channel";
}

TEST_F (VeskRenderCommand, APlotWithoutSoxFailsBeforeWritingAnything)
{
    // env replaces PATH with the test folder, which holds no sox, so the program finds none; it
    // must then fail before creating either file.
    const auto r = run ({ "/usr/bin/env", "PATH=" + folder.getFullPathName(), VESK_RENDER_PATH,
                          "--plot", path ("out.png"), input.getFullPathName(), path ("out.wav") });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.startsWith ("vesk-render: --plot needs the program sox")) << r.output;
    EXPECT_EQ (r.output.trimEnd().indexOfChar ('\n'), -1) << r.output;
    EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    EXPECT_FALSE (folder.getChildFile ("out.png").exists());
}

// Ctrl-C or SIGTERM in the middle of a long render, or while the spectrogram is drawn: the
// unfinished files go, one line says so, and the program ends by that signal.
namespace
{
    // Polls every 10 ms until the condition holds or the given seconds pass; the condition is
    // checked before the deadline on each pass, so a condition met in time returns true.
    bool waitUntil (const std::function<bool()>& condition, double seconds)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            juce::Thread::sleep (10);
        }

        return true;
    }

    /** vesk-render started in the background with its output in files, so that the test can
        signal it while it works. */
    class BackgroundRender
    {
    public:
        // Starts the program with posix_spawn, keeping its pid for signals and sending all its
        // output to render.log, which the test reads afterwards.
        BackgroundRender (const juce::StringArray& args, const juce::File& logFolder, const juce::String& pathVariable)
            : log (logFolder.getChildFile ("render.log"))
        {
            juce::StringArray command { VESK_RENDER_PATH };
            command.addArray (args);
            std::vector<char*> argv;

            // The pointers come from the Strings in command, which lives until after the
            // posix_spawn call below.
            for (auto& arg : command)
                argv.push_back (const_cast<char*> (arg.toRawUTF8()));

            argv.push_back (nullptr);

            const auto pathSetting = "PATH=" + pathVariable;
            std::vector<char*> envp;

            // Copies the environment without any PATH entry and adds the given one, so which sox
            // the program finds depends only on pathVariable.
            for (char** variable = environ; *variable != nullptr; ++variable)
                if (! juce::String (*variable).startsWith ("PATH="))
                    envp.push_back (*variable);

            envp.push_back (const_cast<char*> (pathSetting.toRawUTF8()));
            envp.push_back (nullptr);

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            // The child's stdout opens render.log, truncated, and stderr is made a copy of it, so
            // both land in one file.
            posix_spawn_file_actions_addopen (&actions, 1, log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2 (&actions, 1, 2);

            // A failed spawn leaves pid at -1, which started() reports as false.
            if (posix_spawn (&pid, VESK_RENDER_PATH, &actions, nullptr, argv.data(), envp.data()) != 0)
                pid = -1;

            posix_spawn_file_actions_destroy (&actions);
        }

        ~BackgroundRender()
        {
            // A program the test did not see end is killed and reaped, so no process outlives the
            // test.
            if (pid > 0 && ! ended)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
        }

        bool started() const { return pid > 0; }
        void send (int signal) const { kill (pid, signal); }

        /** The wait status once the program has ended, within `seconds`; nothing otherwise. */
        std::optional<int> waitForEnd (double seconds)
        {
            int status = 0;
            // WNOHANG makes waitpid return at once; it returns the pid only after the child has
            // ended, and fills status then. Once ended is true, the destructor no longer kills the
            // process.
            ended = waitUntil ([&] { return waitpid (pid, &status, WNOHANG) == pid; }, seconds);
            return ended ? std::optional<int> (status) : std::nullopt;
        }

        juce::String output() const { return log.loadFileAsString(); }

    private:
        juce::File log;
        pid_t pid = -1;
        bool ended = false;
    };

    juce::Array<juce::File> everythingIn (const juce::File& folder)
    {
        // Folders count too, so a leftover directory is also caught.
        return folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    }

    struct StopCase
    {
        const char* name;
        int signal;
        bool whilePlotting;
    };

    void PrintTo (const StopCase& c, std::ostream* os) { *os << c.name; }

    class VeskRenderCommandStopped : public VeskRenderCommand,
                                     public ::testing::WithParamInterface<StopCase>
    {
    protected:
        /** A sox that starts the picture, says where it runs, and then never finishes. */
        juce::File writeStandInSox() const
        {
            const auto tools = folder.getChildFile ("tools");
            tools.createDirectory();
            const auto sox = tools.getChildFile ("sox");
            // The script skips arguments up to "-o" and writes "partial" to the file after it. It
            // then records its pid and execs sleep, so that pid stays the sleeping process the
            // test later checks.
            sox.replaceWithText ("#!/bin/sh\n"
                                 "while [ \"$#\" -gt 1 ] && [ \"$1\" != -o ]; do shift; done\n"
                                 "printf 'partial' > \"$2\"\n"
                                 "echo $$ > '"
                                     + standInPidFile().getFullPathName()
                                     + "'\n"
                                       "exec sleep 120\n",
                                 false, false, "\n");
            // The program can only run the script as sox from PATH if it is executable.
            sox.setExecutePermission (true);
            return tools;
        }

        juce::File standInPidFile() const { return folder.getChildFile ("sox.pid"); }
    };
}

TEST_P (VeskRenderCommandStopped, RemovesTheUnfinishedFilesSaysSoAndEndsByTheSignal)
{
    const auto& c = GetParam();
    const auto outputFolder = folder.getChildFile ("out");
    outputFolder.createDirectory();
    const auto output = outputFolder.getChildFile ("long.wav").getFullPathName();
    const auto plot = outputFolder.getChildFile ("long.png").getFullPathName();
    // Falls back to /usr/bin:/bin when PATH is unset.
    auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");

    // Ten minutes of tail render for seconds; the stand-in sox draws for ever.
    juce::StringArray args { "--demo", "--tail", c.whilePlotting ? "1" : "600", output };

    // When plotting, the tail is only one second, so rendering ends soon and the signal arrives
    // while the script sleeps; the script's folder goes first on PATH.
    if (c.whilePlotting)
    {
        path = writeStandInSox().getFullPathName() + ":" + path;
        args.insert (0, plot);
        args.insert (0, "--plot");
    }

    BackgroundRender render (args, folder, path);
    ASSERT_TRUE (render.started());

    // Work counts as begun when the script has written its pid or, for rendering, when anything
    // appears in the output folder.
    const auto working = c.whilePlotting ? std::function<bool()> ([&] { return standInPidFile().getSize() > 0; })
                                         : std::function<bool()> ([&] { return everythingIn (outputFolder).size() > 0; });
    ASSERT_TRUE (waitUntil (working, 60.0)) << render.output();

    render.send (c.signal);
    const auto status = render.waitForEnd (60.0);
    ASSERT_TRUE (status.has_value()) << "still running 60 s after the signal";
    // The process must end by the very signal sent, not exit with a code after catching it.
    EXPECT_TRUE (WIFSIGNALED (*status) && WTERMSIG (*status) == c.signal) << "wait status " << *status;

    const auto said = render.output().trim();
    EXPECT_EQ (said.indexOfChar ('\n'), -1) << said;
    EXPECT_TRUE (said.startsWith (juce::String ("vesk-render: stopped by ") + (c.signal == SIGINT ? "SIGINT" : "SIGTERM")))
        << said;
    // Every file and folder in the output folder must be gone; the message names the first
    // leftover.
    EXPECT_EQ (everythingIn (outputFolder).size(), 0) << everythingIn (outputFolder)[0].getFullPathName();

    if (c.whilePlotting)
    {
        // kill with signal 0 only tests whether the pid still exists, so success means the
        // script's sleep has ended within 10 seconds.
        const auto soxPid = standInPidFile().loadFileAsString().trim().getIntValue();
        EXPECT_TRUE (waitUntil ([&] { return kill (soxPid, 0) != 0; }, 10.0)) << "sox is still drawing";
    }
}

INSTANTIATE_TEST_SUITE_P (, VeskRenderCommandStopped,
                          ::testing::Values (StopCase { "SIGINT while rendering", SIGINT, false },
                                             StopCase { "SIGTERM while rendering", SIGTERM, false },
                                             StopCase { "SIGTERM while plotting", SIGTERM, true }),
                          CaseName());
