#include "PendingMessages.h"

#include <juce_events/juce_events.h>

// The framework's own dispatch step; its public wrapper is compiled out with modal loops.
// JUCE 7.0.6 moved it, with the framework's other internals, into juce::detail.
#if JUCE_VERSION >= 0x070006
namespace juce::detail
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
namespace framework_internals = juce::detail;
#else
namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
namespace framework_internals = juce;
#endif

namespace testing_support
{
    void deliverPendingMessages()
    {
        while (framework_internals::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }
}
