#pragma once

#include <stdexcept>

/** Ctrl-C (SIGINT) and SIGTERM as a request to stop a long-running tool cleanly. The signal
    handler only records the signal; the tool's work asks for it between steps and unwinds
    with Stopped, so that its temporary files are removed on the way out; the tool then ends
    by the same signal, as if it had not caught it (a shell then sees status 130 or 143, and a
    shell loop stopped by Ctrl-C stops). A second signal ends the tool at once. */
class StopRequest
{
public:
    /** The exception that unwinds the tool's work once a signal has come in. */
    class Stopped : public std::runtime_error
    {
    public:
        explicit Stopped (int signal);
        const int signal;
    };

    /** Catches SIGINT and SIGTERM from now on, unless the tool was started with them ignored. */
    static void catchSignals();

    /** Whether a signal has come in since catchSignals(). */
    static bool isRequested();

    /** Throws Stopped when a signal has come in since catchSignals(). */
    static void throwIfRequested();

    /** Ends the process by `signal`, with the signal's default action. */
    [[noreturn]] static void endBy (int signal);
};
