#pragma once

namespace testing_support
{
    /** Delivers every message already waiting on the message thread's queue (asynchronous calls,
        button clicks triggered in code, modal callbacks), and those they post in turn, then
        returns. Nothing is waited for. */
    void deliverPendingMessages();
}
