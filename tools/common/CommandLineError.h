#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

/** A problem with what the user asked a command-line tool to do. Its message is printed as
    the tool's one-line error. */
class CommandLineError : public std::runtime_error
{
public:
    explicit CommandLineError (const juce::String& message);

    juce::String text() const { return juce::String::fromUTF8 (what()); }
};
