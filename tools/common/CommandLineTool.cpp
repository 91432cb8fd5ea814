#include "CommandLineTool.h"

#include <juce_events/juce_events.h>

#include <iostream>

int CommandLineTool::run (const char* toolName, int argc, char* argv[], const Body& body)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    try
    {
        return body (args);
    }
    catch (const std::exception& e)
    {
        std::cerr << toolName << ": " << e.what() << std::endl;
        return 1;
    }
}
