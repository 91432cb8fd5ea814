/*
 * Replaces the C allocation functions and every form of operator new and delete with versions that
 * count on the calling thread and then hand over to glibc's internal entry points. Counting is
 * controlled by a flag in a thread-local tally. ScopedAllocatorCallCount resets the tally and
 * raises the flag, its destructor lowers it, and calls() reads the tally in between. The first
 * counted call also records its stack, which describeFirstCall turns into text. Operator new and
 * delete call the internal entry points directly rather than the replaced malloc and free, so each
 * request is counted once.
 */
#include "AllocatorCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <malloc.h>

// glibc's own allocator under its internal names: the replacements below count, then hand over.
extern "C"
{
    // These skip the replacements below, so handing over never comes back into the counting code.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);
}

namespace
{
    /** Constant-initialised and trivially destructible, so reaching it allocates nothing. */
    struct ThreadTally
    {
        // Zero-initialised to false, so a thread counts nothing until a ScopedAllocatorCallCount
        // is built on it.
        bool counting;
        hosttest::AllocatorCalls calls;
    };

    thread_local ThreadTally tally {};

    void rememberFirstCall() noexcept
    {
        // A depth of zero means nothing is recorded yet; if backtrace returns no frames, the next
        // counted call tries again.
        if (tally.calls.firstCallStackDepth != 0)
            return;

        // The unwinder may allocate on its first use; that is not the code under test.
        tally.counting = false;
        // Any allocation backtrace makes meanwhile reaches noteAllocation with counting off, so it
        // is neither counted nor recursed into; at most maxStackDepth frames are kept.
        tally.calls.firstCallStackDepth = backtrace (tally.calls.firstCallStack, hosttest::AllocatorCalls::maxStackDepth);
        tally.counting = true;
    }

    void noteAllocation() noexcept
    {
        if (! tally.counting)
            return;

        ++tally.calls.allocations;
        rememberFirstCall();
    }

    void noteRelease (const void* pointer) noexcept
    {
        // Freeing null is neither counted nor recorded as the first call.
        if (! tally.counting || pointer == nullptr)
            return;

        ++tally.calls.releases;
        rememberFirstCall();
    }

    bool isValidAlignment (std::size_t alignment) noexcept
    {
        // True only for powers of two: 8 & 7 is 0, but 12 & 11 is 8, and 0 is rejected outright.
        return alignment != 0 && (alignment & (alignment - 1)) == 0;
    }

    void* newOrThrow (std::size_t size, std::size_t alignment)
    {
        // Counted once, before the retry loop, so new-handler retries add nothing.
        noteAllocation();

        for (;;)
        {
            // A zero size becomes 1, so new still returns a distinct non-null pointer.
            auto* p = alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? __libc_malloc (size != 0 ? size : 1)
                                                                    : __libc_memalign (alignment, size != 0 ? size : 1);
            if (p != nullptr)
                return p;

            // A handler may free memory and let the next attempt succeed; with no handler the
            // request fails with bad_alloc.
            if (auto* handler = std::get_new_handler())
                handler();
            else
                throw std::bad_alloc();
        }
    }

    void* newOrNull (std::size_t size, std::size_t alignment) noexcept
    {
        try
        {
            // Any exception, including one thrown by a new handler, becomes a null result for the
            // nothrow forms.
            return newOrThrow (size, alignment);
        }
        catch (...)
        {
            return nullptr;
        }
    }

    void release (void* pointer) noexcept
    {
        noteRelease (pointer);
        __libc_free (pointer);
    }
}

namespace hosttest
{
    AllocatorCalls& AllocatorCalls::operator+= (const AllocatorCalls& other) noexcept
    {
        // Only an empty stack is replaced, so the first tally added that has a stack wins.
        if (firstCallStackDepth == 0)
        {
            std::copy_n (other.firstCallStack, other.firstCallStackDepth, firstCallStack);
            firstCallStackDepth = other.firstCallStackDepth;
        }

        allocations += other.allocations;
        releases += other.releases;
        return *this;
    }

    std::string AllocatorCalls::describeFirstCall() const
    {
        std::string text;

        // backtrace_symbols returns one malloc'd block, and the string grows on the heap, so while
        // a count is live on this thread this call adds to it.
        if (auto** symbols = backtrace_symbols (firstCallStack, firstCallStackDepth))
        {
            for (int i = 0; i < firstCallStackDepth; ++i)
                text += std::string ("    ") + symbols[i] + "\n";

            std::free (symbols);
        }

        return text;
    }

    ScopedAllocatorCallCount::ScopedAllocatorCallCount() noexcept
    {
        // Loads the unwinder now rather than inside the first counted call.
        void* frame[1];
        [[maybe_unused]] const auto depth = backtrace (frame, 1);

        // Reset before counting starts. A second scope on the same thread zeroes the tally again,
        // and either destructor stops all counting.
        tally.calls = {};
        tally.counting = true;
    }

    ScopedAllocatorCallCount::~ScopedAllocatorCallCount()
    {
        // The counts stay in the tally until the next scope on this thread resets them.
        tally.counting = false;
    }

    const AllocatorCalls& ScopedAllocatorCallCount::calls() const noexcept
    {
        // A live view that keeps changing while counting; copying it gives a snapshot without
        // allocating, since the stack is a fixed array.
        return tally.calls;
    }
}

//==============================================================================
extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size) noexcept
    {
        // Every realloc counts as one allocation, whether it grows, shrinks or is given null.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* reallocarray (void* pointer, std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();

        // Rejects products that would wrap: with size 16, any count above SIZE_MAX / 16 fails with
        // ENOMEM.
        if (size != 0 && count > SIZE_MAX / size)
        {
            errno = ENOMEM;
            return nullptr;
        }

        return __libc_realloc (pointer, count * size);
    }

    void free (void* pointer) noexcept
    {
        release (pointer);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();

        // The alignment must be a power of two and a multiple of the pointer size: with 8-byte
        // pointers, 4 and 24 both give EINVAL.
        if (! isValidAlignment (alignment) || alignment % sizeof (void*) != 0)
            return EINVAL;

        auto* p = __libc_memalign (alignment, size);

        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }

    void* valloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_valloc (size);
    }

    void* pvalloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_pvalloc (size);
    }
}

// Alignment 0 is never above the default, so these take the plain malloc path.
void* operator new (std::size_t size) { return newOrThrow (size, 0); }
void* operator new[] (std::size_t size) { return newOrThrow (size, 0); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return newOrNull (size, 0); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return newOrNull (size, 0); }
// Alignments above the default new alignment go to memalign; smaller ones still use malloc.
void* operator new (std::size_t size, std::align_val_t a) { return newOrThrow (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return newOrThrow (size, (std::size_t) a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return newOrNull (size, (std::size_t) a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return newOrNull (size, (std::size_t) a); }

// glibc's free needs only the pointer, and it also frees memalign blocks, so the size and
// alignment arguments are dropped.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
