#pragma once

#include <juce_core/juce_core.h>

/** What the Standalone application's command line asks for. It takes no arguments but
    --help and --version, which answer without opening a window. */
class StandaloneCommandLine
{
public:
    enum class Action
    {
        openWindow,
        showHelp,
        showVersion,
        refuse   ///< an argument it does not know; `problem` says which
    };

    struct Request
    {
        Action action = Action::openWindow;
        juce::String problem;
    };

    static Request parse (const juce::StringArray& args);

    /** The --help text. */
    static juce::String usage();
};
