/*
 * Checks how RenderOptions::parse turns a command line into options, and which messages it raises
 * for bad ones. The two helpers split a string on spaces, keep double-quoted runs together and
 * pass the tokens to the parser. errorOf catches the CommandLineError and returns its text, or an
 * empty string when the line parses, so any message check on a line that parses fails. The tests
 * cover the values read from each option, the defaults left when an option is absent, the output
 * format chosen from the extension, and the wording of each rejection.
 */
#include "CommandLineError.h"
#include "RenderOptions.h"

#include <gtest/gtest.h>

namespace
{
    RenderOptions parse (const juce::String& commandLine)
    {
        // The third argument names the quote character, so text inside double quotes stays one
        // token even when it holds spaces.
        return RenderOptions::parse (juce::StringArray::fromTokens (commandLine, " ", "\""));
    }

    juce::String errorOf (const juce::String& commandLine)
    {
        try
        {
            parse (commandLine);
        }
        catch (const CommandLineError& e)
        {
            return e.text();
        }

        // Reached only when parse accepts the line; the empty text contains no expected phrase, so
        // that case fails.
        return {};
    }
}

TEST (RenderOptions, ParsesTheDocumentedOptions)
{
    const auto o = parse ("--set preDelay=35 --block-size 64 --tail 2.5 --bits 24 --force --set freeze=on in.wav out.wav");
    EXPECT_EQ (o.action, RenderOptions::Action::render);
    EXPECT_FALSE (o.demo);
    EXPECT_EQ (o.input.getFileName(), "in.wav");
    EXPECT_EQ (o.output.getFileName(), "out.wav");
    // Relative file names are resolved against the working directory at parse time, not kept as
    // bare names.
    EXPECT_EQ (o.input.getParentDirectory(), juce::File::getCurrentWorkingDirectory());
    // ASSERT stops the test here if the count differs, so the indexing below never runs past the
    // list; assignments keep their command-line order.
    ASSERT_EQ (o.settings.assignments.size(), 2u);
    EXPECT_EQ (o.settings.assignments[0].id, "preDelay");
    EXPECT_EQ (o.settings.assignments[0].valueText, "35");
    EXPECT_EQ (o.settings.assignments[1].valueText, "on");
    EXPECT_EQ (o.blockSize, 64);
    EXPECT_DOUBLE_EQ (o.tailSeconds.value_or (-1.0), 2.5);
    EXPECT_EQ (o.format.bitsPerSample, 24);
    EXPECT_TRUE (o.force);

    // With --demo only OUTPUT is given, and the untouched defaults show: block size 512 and 32-bit
    // samples for a .wav output.
    const auto demo = parse ("--demo out.wav");
    EXPECT_TRUE (demo.demo);
    EXPECT_EQ (demo.output.getFileName(), "out.wav");
    EXPECT_EQ (demo.blockSize, 512);
    EXPECT_EQ (demo.format.bitsPerSample, 32);
    EXPECT_FALSE (demo.tailSeconds.has_value()) << "the tail is automatic unless --tail is given";
    // An explicit zero is stored as a value, unlike the empty optional above, so "--tail 0" and no
    // --tail mean different things; the -1.0 fallback would expose an empty optional.
    EXPECT_DOUBLE_EQ (parse ("--tail 0 in.wav out.wav").tailSeconds.value_or (-1.0), 0.0);

    EXPECT_EQ (parse ("--list-params").action, RenderOptions::Action::listParams);
}

TEST (RenderOptions, TheOutputExtensionChoosesTheFormatAndItsDefaultSampleFormat)
{
    struct Case
    {
        const char* commandLine;
        OutputFormat::Type type;
        int bits;
    };
    // A .wav output defaults to 32 bits, while .aif, .aiff and .flac default to 24. --bits 16
    // overrides each of them, and mixed-case extensions such as .WAV and .Flac are matched too.
    const Case cases[] = {
        { "in.wav out.wav", OutputFormat::Type::wav, 32 },
        { "--bits 16 in.wav out.WAV", OutputFormat::Type::wav, 16 },
        { "in.wav out.aif", OutputFormat::Type::aiff, 24 },
        { "--bits 16 in.wav out.aiff", OutputFormat::Type::aiff, 16 },
        { "in.wav out.flac", OutputFormat::Type::flac, 24 },
        { "--bits 16 in.wav out.Flac", OutputFormat::Type::flac, 16 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        const auto o = parse (c.commandLine);
        EXPECT_EQ (o.format.type, c.type);
        EXPECT_EQ (o.format.bitsPerSample, c.bits);
    }
}

TEST (RenderOptions, ReadsTheLevelOptions)
{
    const auto o = parse ("--gain -6.5 --plot pictures/out.png in.wav out.wav");
    EXPECT_DOUBLE_EQ (o.gainDecibels, -6.5);
    // Without --normalize the optional stays empty, and without --plot the plot file stays a
    // default juce::File, as the second parse checks.
    EXPECT_FALSE (o.normalizeDecibels.has_value());
    EXPECT_EQ (o.plot, juce::File::getCurrentWorkingDirectory().getChildFile ("pictures/out.png"));

    const auto normalized = parse ("--normalize -1 in.wav out.wav");
    // The fallback 1.0 lies outside the accepted normalize range, so an empty optional cannot pass
    // by accident.
    EXPECT_DOUBLE_EQ (normalized.normalizeDecibels.value_or (1.0), -1.0);
    EXPECT_EQ (normalized.plot, juce::File());
}

TEST (RenderOptions, RejectsMalformedCommandLinesNamingTheProblem)
{
    struct Case
    {
        const char* commandLine;
        const char* mentions;
    };
    // Each row gives a phrase the error text must contain. The --bits 20 and --bits 8 lines appear
    // twice so that two phrases of one message are both checked.
    const Case cases[] = {
        { "in.wav", "INPUT and OUTPUT" },
        { "a.wav b.wav c.wav", "INPUT and OUTPUT" },
        { "--demo", "OUTPUT" },
        { "--demo in.wav out.wav", "OUTPUT" },
        { "--block-size 0 in.wav out.wav", "--block-size" },
        { "--block-size abc in.wav out.wav", "'abc'" },
        { "--block-size", "needs a value" },
        { "--tail -1 in.wav out.wav", "--tail" },
        { "--bits 20 in.wav out.wav", "16, 24 or 32" },
        { "--bits 20 in.wav out.wav", "use --bits 24" },
        { "--bits 8 in.wav out.wav", "16, 24 or 32" },
        { "--bits 8 in.wav out.wav", "noise at -48 dBFS" },
        { "--bits 12 in.wav out.wav", "got '12'" },
        { "--bits 32 in.wav out.flac", "--bits 32 (float) is written only to .wav files; FLAC" },
        { "--bits 32 in.wav out.aiff", "AIFF output takes --bits 16 or 24" },
        { "in.wav out.mp3", "'out.mp3' has the extension '.mp3'; vesk-render writes .wav, .aif, .aiff and .flac" },
        { "in.wav out", "'out' has no extension" },
        { "--gain loud in.wav out.wav", "--gain expects decibels from -120 to 60, got 'loud'" },
        { "--gain 1..2 in.wav out.wav", "got '1..2'" },
        { "--normalize 3 in.wav out.wav", "--normalize expects a peak in dBFS from -120 to 0, got '3'" },
        { "--gain -6 --normalize -1 in.wav out.wav", "give one of them" },
        { "--plot picture.jpg in.wav out.wav", "give a file name ending in .png" },
        { "--set preDelay in.wav out.wav", "ID=VALUE" },
        { "--set =3 in.wav out.wav", "ID=VALUE" },
        { "--frobnicate in.wav out.wav", "'--frobnicate'" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        // errorOf runs a second time only to print the actual message when the check fails.
        EXPECT_TRUE (errorOf (c.commandLine).contains (c.mentions)) << errorOf (c.commandLine);
    }
}
