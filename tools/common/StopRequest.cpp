#include "StopRequest.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

namespace
{
    std::atomic<int> received { 0 };
    static_assert (std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");

    // A handler with C linkage, as std::signal expects, and this file's own.
    extern "C"
    {
        static void recordSignal (int signal)
        {
            int none = 0;
            received.compare_exchange_strong (none, signal);
        }
    }

    const char* nameOf (int signal)
    {
        return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM"
                                                               : "a signal";
    }
}

StopRequest::Stopped::Stopped (int signalNumber)
    : std::runtime_error (std::string ("stopped by ") + nameOf (signalNumber)
                          + " before the output was complete; nothing was written"),
      signal (signalNumber)
{
}

void StopRequest::catchSignals()
{
    struct sigaction action
    {
    };
    action.sa_handler = recordSignal;
    sigemptyset (&action.sa_mask);
    // The handler runs once: a second signal has the default effect and ends the tool at once.
    // Interrupted system calls resume, so no read or write fails half-way because of it.
    action.sa_flags = (int) (SA_RESETHAND | SA_RESTART);

    for (const int signal : { SIGINT, SIGTERM })
    {
        // A signal the tool was started with ignored (a shell's background job) stays ignored.
        struct sigaction previous
        {
        };

        if (sigaction (signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction (signal, &action, nullptr);
    }
}

bool StopRequest::isRequested()
{
    return received.load() != 0;
}

void StopRequest::throwIfRequested()
{
    if (const int signal = received.load(); signal != 0)
        throw Stopped (signal);
}

void StopRequest::endBy (int signal)
{
    std::signal (signal, SIG_DFL);
    std::raise (signal);
    std::_Exit (128 + signal);   // only if the signal's default action did not end the process
}
