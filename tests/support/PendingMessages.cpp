#include "PendingMessages.h"

namespace juce
{
    // The framework's own dispatch step; its public wrapper is compiled out with modal loops.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testing_support
{
    void deliverPendingMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }
}
