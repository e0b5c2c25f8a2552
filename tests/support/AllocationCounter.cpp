/*
 * Tallies each thread's heap allocations by standing in for the C library's allocation functions,
 * or through the sanitiser's hooks where one is active. Every route ends in `noteAllocation`,
 * which updates two thread-local numbers that `AllocationCounter` reads.
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <cerrno>

namespace
{
// `constinit` rules out initialisation code at first use, which would run inside `malloc` itself.
constinit thread_local std::size_t allocations = 0, largestAllocation = 0;

// Must not allocate, or it would call itself without end.
void noteAllocation (std::size_t size)
{
    ++allocations;
    largestAllocation = std::max (largestAllocation, size);
}
} // namespace

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)

#include <sanitizer/allocator_interface.h>

// The sanitiser owns the allocator, and tells us what it hands out.
[[maybe_unused]] static const auto hooked = __sanitizer_install_malloc_and_free_hooks (
    [] (const volatile void*, std::size_t size) { noteAllocation (size); }, [] (const volatile void*) {});

#else

// A program's own definitions take the place of the C library's, for every library in the process too.
#pragma GCC visibility push(default)

extern "C"
{
    // The C library's own entry points. Calling plain `malloc` from the replacement would recurse.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size) noexcept
    {
        noteAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t number, std::size_t size) noexcept
    {
        noteAllocation (number * size);
        return __libc_calloc (number, size);
    }

    void* realloc (void* old, std::size_t size) noexcept
    {
        // Counts as a new allocation of the full size: growing 100 bytes to 150 notes 150.
        noteAllocation (size);
        return __libc_realloc (old, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation (size);
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        *result = aligned_alloc (alignment, size);
        // The error is returned, and the allocation was already noted in `aligned_alloc`.
        return *result != nullptr ? 0 : ENOMEM;
    }
}

#pragma GCC visibility pop

#endif

namespace ateliq::test
{

// The total is never reset, so counters can overlap: one made at 40 reports 3 when the total is
// 43.
AllocationCounter::AllocationCounter() : start (allocations)
{
    largestAllocation = 0;
}

std::size_t AllocationCounter::count() const
{
    return allocations - start;
}

std::size_t AllocationCounter::largest() const
{
    return largestAllocation;
}

} // namespace ateliq::test
