// The Standalone application's entry point, in place of the framework's. It answers --help and
// --version, and without a display it says so in one line, all before the framework starts:
// the framework opens its window whatever the command line, and without a display it crashes.

#include "StandaloneCommandLine.h"
#include "plugin/ProgramVersion.h"
#include "plugin/X11Display.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// The framework's application, defined with the Standalone wrapper.
juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
    constexpr const char* programName = "vesk-reverb";

    juce::StringArray argumentsOf (int argc, char* argv[])
    {
        juce::StringArray args;

        for (int i = 1; i < argc; ++i)
            args.add (juce::String::fromUTF8 (argv[i]));

        return args;
    }

    int startApplication (int argc, char* argv[])
    {
        {
            const X11Display display;

            if (! display.isOpen())
            {
                std::cerr << programName << ": cannot open the window: " << display.failure() << std::endl;
                return 1;
            }
        }

        juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
        return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
    }
}

int main (int argc, char* argv[])
{
    const auto request = StandaloneCommandLine::parse (argumentsOf (argc, argv));

    switch (request.action)
    {
        case StandaloneCommandLine::Action::showHelp:
            std::cout << StandaloneCommandLine::usage();
            return 0;

        case StandaloneCommandLine::Action::showVersion:
            std::cout << ProgramVersion::text (programName);
            return 0;

        case StandaloneCommandLine::Action::refuse:
            std::cerr << programName << ": " << request.problem << std::endl;
            return 1;

        case StandaloneCommandLine::Action::openWindow:
            break;
    }

    return startApplication (argc, argv);
}
