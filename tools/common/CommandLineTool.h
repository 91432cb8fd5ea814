#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The common shell of the command-line tools: JUCE's GUI initialised (the processor and the
    editor need its message manager, no display is opened), arguments as UTF-8 strings, and
    any failure reported as one line "<tool>: <message>" with exit status 1. A tool stopped by
    a signal (StopRequest) reports it in one line the same way, then ends by that signal. */
class CommandLineTool
{
public:
    using Body = std::function<int (const juce::StringArray& args)>;

    static int run (const char* toolName, int argc, char* argv[], const Body& body);
};
