/*
 * Turns the arguments into one request: help or version if either appears anywhere, the window
 * when there are no arguments, and otherwise a refusal naming the first argument.
 */
#include "StandaloneCommandLine.h"

StandaloneCommandLine::Request StandaloneCommandLine::parse (const juce::StringArray& args)
{
    // The first of --help, -h or --version wins wherever it stands, so "--bogus --version" still
    // shows the version.
    for (const auto& arg : args)
    {
        if (arg == "--help" || arg == "-h")
            return { Action::showHelp, {} };

        if (arg == "--version")
            return { Action::showVersion, {} };
    }

    if (args.isEmpty())
        return {};

    const auto& first = args[0];
    // The first argument is named even when a later one is also unknown. A leading '-' marks it as
    // an option, so "-x" is an unknown option and "foo" an unexpected argument.
    return { Action::refuse, (first.startsWith ("-") ? "unknown option '" : "unexpected argument '") + first + "' (--help lists the options)" };
}

juce::String StandaloneCommandLine::usage()
{
    return "Usage: vesk-reverb [--help | --version]\n"
           "\n"
           "Opens Vesk Reverb in a window of its own, between an audio input and an audio\n"
           "output (ALSA or JACK). On its first start it plays through JACK when a JACK\n"
           "server is running; the window's Options button chooses the audio devices, and\n"
           "the choice is kept in ~/.config/Vesk Reverb.settings. The input stays muted\n"
           "until it is unmuted there, against feedback through a microphone.\n"
           "\n"
           "The window follows the display's scale: GDK_SCALE when it is set to a whole\n"
           "number, otherwise the X resource Xft.dpi (192 doubles the size).\n"
           "\n"
           "Options:\n"
           "  --help      show this text and exit\n"
           "  --version   show the version and exit\n";
}
