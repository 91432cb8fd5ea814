/*
 * Tests SnapshotOptions::parse, which turns a command line into size indices, an output folder, an
 * overlay, parameter settings and an action. The parse helper splits one string on whitespace, so
 * each case is written as a single line. A parameterised suite feeds lines that must be rejected
 * and checks that the CommandLineError text contains a given fragment. The last two tests apply
 * the parsed settings to a real processor, so they also show the order in which a preset and --set
 * values take effect.
 */
#include "CaseName.h"
#include "CommandLineError.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "SnapshotOptions.h"

#include <gtest/gtest.h>

namespace
{
    SnapshotOptions parse (const juce::String& line)
    {
        // The false keeps quote characters from grouping words, so every space splits a token.
        return SnapshotOptions::parse (juce::StringArray::fromTokens (line, false));
    }

    struct BadLine
    {
        const char* line;
        const char* messagePart;
    };

    // Used by GoogleTest to show the case in failure output; an empty line would print nothing, so
    // it is shown as "no arguments".
    void PrintTo (const BadLine& c, std::ostream* os) { *os << (*c.line != 0 ? c.line : "no arguments"); }

    class SnapshotOptionsRejects : public ::testing::TestWithParam<BadLine>
    {
    };
}

TEST (SnapshotOptions, DrawsEverySizeIntoTheFolderByDefault)
{
    const auto options = parse ("shots");

    // With no --size, all three indices 0, 1 and 2 are drawn.
    EXPECT_EQ (options.sizeIndices, (std::vector<int> { 0, 1, 2 }));
    // A relative OUTDIR is resolved against the working directory.
    EXPECT_EQ (options.outputFolder, juce::File::getCurrentWorkingDirectory().getChildFile ("shots"));
    EXPECT_EQ (options.fileFor (0).getFileName(), "small.png");
    EXPECT_EQ (options.fileFor (2).getFileName(), "large.png");
}

TEST (SnapshotOptions, TakesOneSizeAndParameterSettings)
{
    const auto options = parse ("--size medium --set freeze=on --set preDelay=35 out");

    EXPECT_EQ (options.sizeIndices, (std::vector<int> { 1 }));
    ASSERT_EQ (options.settings.assignments.size(), 2u);
    // Assignments keep command-line order, so the second --set is at index 1.
    EXPECT_EQ (options.settings.assignments[1].id, "preDelay");
}

TEST (SnapshotOptions, NamesTheFileAfterSizeAndOverlay)
{
    auto options = parse ("out");
    // The overlay is set after parsing, and fileFor adds it after the size name, e.g. index 1
    // gives "medium-help.png".
    options.overlay = "help";
    EXPECT_EQ (options.fileFor (1).getFileName(), "medium-help.png");
}

TEST_P (SnapshotOptionsRejects, WithAMessageNamingTheProblem)
{
    try
    {
        parse (GetParam().line);
        // Reached only when parse accepts a line that should fail.
        FAIL() << "accepted: " << GetParam().line;
    }
    catch (const CommandLineError& e)
    {
        EXPECT_TRUE (e.text().contains (GetParam().messagePart)) << e.text();
    }
}

// The empty first argument gives the instantiation no prefix.
INSTANTIATE_TEST_SUITE_P (, SnapshotOptionsRejects,
                          ::testing::Values (BadLine { "--size huge out", "--size expects small, medium, large or all" },
                                             BadLine { "--overlay menu out", "unknown overlay 'menu'" },
                                             BadLine { "--set out", "" },
                                             BadLine { "--size", "--size needs a value" },
                                             BadLine { "--preset", "--preset needs a value" },
                                             BadLine { "--zoom 2 out", "unknown option '--zoom'" },
                                             BadLine { "", "expected exactly one OUTDIR" },
                                             BadLine { "a b", "expected exactly one OUTDIR" }),
                          testing_support::CaseName());

TEST (SnapshotOptions, HelpAndTheJuceVersionNeedNoFolder)
{
    // Unlike an empty line, these actions parse without an OUTDIR.
    EXPECT_EQ (parse ("--help").action, SnapshotOptions::Action::help);
    EXPECT_EQ (parse ("--juce-version").action, SnapshotOptions::Action::juceVersion);
}

TEST (SnapshotOptions, APresetIsAppliedBeforeTheSettingsThatRefineIt)
{
    const auto options = parse ("--preset Cathedral --set preDelay=12 out");
    CorvaneAudioProcessor processor;
    options.settings.applyTo (processor);

    // 0.95 is not set on the line, so it can only come from the Cathedral preset.
    EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue (ParamID::roomSize)->load(), 0.95f);
    // The later --set overrides the preset's pre-delay, which shows the preset is applied first.
    EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue (ParamID::preDelay)->load(), 12.0f);
}

TEST (SnapshotOptions, AnUnknownPresetIsAnError)
{
    CorvaneAudioProcessor processor;
    // Parsing and applying sit in one expression, so the test only needs one of them to throw
    // CommandLineError.
    EXPECT_THROW (parse ("--preset Cathedrall out").settings.applyTo (processor), CommandLineError);
}
