#pragma once

// Counts the calls a thread makes to the allocator. A test host built with AllocatorCalls.cpp
// replaces every global allocation function (malloc, calloc, realloc, free, the aligned forms
// and every form of operator new and delete) and exports them, so the plug-in it loads calls
// these too: what a plug-in allocates inside its process call is seen here.
//
// Sanitizer builds own the allocation functions themselves, so they leave this file out (and the
// tests that use it).

#include <cstddef>
#include <string>

namespace hosttest
{
    struct AllocatorCalls
    {
        std::size_t allocations = 0;   ///< malloc, calloc, realloc, the aligned forms, operator new
        std::size_t releases = 0;   ///< free and operator delete of a pointer that is not null

        /** The return addresses of the first call counted. */
        static constexpr int maxStackDepth = 48;
        void* firstCallStack[maxStackDepth] {};
        int firstCallStackDepth = 0;

        std::size_t total() const noexcept { return allocations + releases; }

        /** Adds the other's counts; keeps the first call's stack, or takes the other's. */
        AllocatorCalls& operator+= (const AllocatorCalls& other) noexcept;

        /** Where the first call came from, one symbolised frame a line. */
        std::string describeFirstCall() const;
    };

    /** Counts what the calling thread asks of the allocator while it lives; other threads are
        not counted. Not nestable. */
    class ScopedAllocatorCallCount
    {
    public:
        ScopedAllocatorCallCount() noexcept;
        ~ScopedAllocatorCallCount();
        ScopedAllocatorCallCount (const ScopedAllocatorCallCount&) = delete;
        ScopedAllocatorCallCount& operator= (const ScopedAllocatorCallCount&) = delete;

        /** What was counted so far. */
        const AllocatorCalls& calls() const noexcept;
    };
}
