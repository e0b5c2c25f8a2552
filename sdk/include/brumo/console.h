// The text that an effect prints, on its way to the console view.
#pragma once

#pragma GCC visibility push(hidden)

namespace brumo
{

/// A lock for a few instructions' work. The standard mutex's header would take longer to compile than a whole effect.
class SpinLock
{
public:
    bool try_lock() { return ! __atomic_test_and_set (&held, __ATOMIC_ACQUIRE); }
    void unlock() { __atomic_clear (&held, __ATOMIC_RELEASE); }

    void lock()
    {
        while (! try_lock())
            continue;
    }

private:
    bool held = false;
};

/// Text that has been printed and not yet shown. The host empties it after each block.
struct Console
{
    /// The most characters that wait at one time.
    static constexpr unsigned capacity = 16383;

    /// Adds as much of the text as there is room for.
    void append (const char* more)
    {
        _lock.lock();
        auto end = length < capacity ? length : capacity;

        while (end < capacity && *more != 0)
            text[end++] = *more++;

        text[end] = 0;
        length = end;
        _lock.unlock();
    }

    /// Moves the text out, terminated, and gives its length. Neither `length` nor the terminator is trusted.
    ///
    /// This never waits, because the audio threads of all instances share the lock. While another holds it, the text
    /// stays for the next time.
    unsigned take (char (&destination)[capacity + 1])
    {
        destination[0] = 0;

        if (! _lock.try_lock())
            return 0;

        unsigned taken = 0;

        for (; taken < length && taken < capacity && text[taken] != 0; ++taken)
            destination[taken] = text[taken];

        destination[taken] = text[0] = 0;
        length = 0;
        _lock.unlock();
        return taken;
    }

    char text[16388] {};
    unsigned length = 0;

    /// The host has one of these, and each mini plugin has another.
    static inline SpinLock _lock;
};

static_assert (sizeof (Console) == 16392 && __builtin_offsetof(Console, length) == 16388);

} // namespace brumo

#pragma GCC visibility pop
