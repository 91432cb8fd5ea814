#include "CommandLineError.h"
#include "RenderOptions.h"

#include <gtest/gtest.h>

namespace
{
    RenderOptions parse (const juce::String& commandLine)
    {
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
    EXPECT_EQ (o.input.getParentDirectory(), juce::File::getCurrentWorkingDirectory());
    ASSERT_EQ (o.assignments.size(), 2u);
    EXPECT_EQ (o.assignments[0].id, "preDelay");
    EXPECT_EQ (o.assignments[0].valueText, "35");
    EXPECT_EQ (o.assignments[1].valueText, "on");
    EXPECT_EQ (o.blockSize, 64);
    EXPECT_DOUBLE_EQ (o.tailSeconds, 2.5);
    EXPECT_EQ (o.bitsPerSample, 24);
    EXPECT_TRUE (o.force);

    const auto demo = parse ("--demo out.wav");
    EXPECT_TRUE (demo.demo);
    EXPECT_EQ (demo.output.getFileName(), "out.wav");
    EXPECT_EQ (demo.blockSize, 512);
    EXPECT_EQ (demo.bitsPerSample, 32);

    EXPECT_EQ (parse ("--list-params").action, RenderOptions::Action::listParams);
}

TEST (RenderOptions, RejectsMalformedCommandLinesNamingTheProblem)
{
    struct Case { const char* commandLine; const char* mentions; };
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
        { "--set preDelay in.wav out.wav", "ID=VALUE" },
        { "--set =3 in.wav out.wav", "ID=VALUE" },
        { "--frobnicate in.wav out.wav", "'--frobnicate'" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        EXPECT_TRUE (errorOf (c.commandLine).contains (c.mentions)) << errorOf (c.commandLine);
    }
}
