/*
 * Runs a tool body with JUCE initialised and the arguments converted from UTF-8, and turns a
 * thrown Stopped or standard exception into one line on standard error.
 */
#include "CommandLineTool.h"

#include "StopRequest.h"

#include <juce_events/juce_events.h>

#include <iostream>

int CommandLineTool::run (const char* toolName, int argc, char* argv[], const Body& body)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // Stopped must be caught first: it derives from std::exception through runtime_error, and
    // caught by the second handler it would end with status 1 instead of by its signal.
    try
    {
        return body (args);
    }
    catch (const StopRequest::Stopped& stopped)
    {
        // Everything the work held, temporary files included, is gone by now.
        std::cerr << toolName << ": " << stopped.what() << std::endl;
        StopRequest::endBy (stopped.signal);
    }
    catch (const std::exception& e)
    {
        std::cerr << toolName << ": " << e.what() << std::endl;
        return 1;
    }
}
