// Functions as objects, and the `>>` that sends a signal through them.
#pragma once

#include "stereo.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

namespace Generic
{
/// A modifier that applies a function or a lambda. Without one, it gives 0.
template <typename Signal, typename Argument>
struct Function : Modifier<Signal>
{
    Function() = default;

    template <typename Callable, typename = decltype (lvalueOf<const Callable>() (Argument()))>
    Function (Callable callable)
    {
        static_assert (sizeof (Callable) <= sizeof (stored) && alignof (Callable) <= alignof (void*)
                           && __is_trivially_copyable(Callable),
                       "A Function has room for a lambda that captures up to four numbers or references");

        __builtin_memcpy (stored, &callable, sizeof (Callable));
        call = [] (const void* self, Argument x) -> Argument { return (*static_cast<const Callable*> (self)) (x); };
    }

    /// Applies the function, leaving `in` and `out` as they are.
    Signal operator() (Signal x) const { return call != nullptr ? call (stored, x) : 0; }

    template <typename Sides, typename = decltype (Sides::left)>
    Sides operator() (const Sides& x) const
    {
        return { (*this) (x.left), (*this) (x.right) };
    }

    void input() override { argument = this->in; }
    void process() override { this->out = (*this) (this->in); }

    Argument argument = 0; ///< The last value fed.

private:
    Argument (*call) (const void*, Argument) = nullptr;
    void* stored[4] {};
};
} // namespace Generic

/// A function that a signal can flow through, or that can be called as usual.
template <typename Argument>
struct Function : Generic::Function<signal, Argument>
{
    using Generic::Function<signal, Argument>::Function;
};

extern Function<float> sqrt, abs;

/// A number times itself.
extern Function<float> sqr;

/// A number times itself twice.
extern Function<float> cube;

/// Sends a signal to wherever it can be assigned: a variable, `out`, a meter or `debug`.
template <typename Target, typename = decltype (Generic::lvalueOf<Target>() = signal()),
          typename = decltype (float (Generic::lvalueOf<Target>()))>
BRUMO_INLINE inline signal operator>> (signal x, Target& target)
{
    target = x;
    return x;
}

/// Sends a signal through a lambda, a function or a function object, as in `in >> cube >> out`.
template <typename Callable>
BRUMO_INLINE inline auto operator>> (signal x, const Callable& function) -> decltype (signal (function (x)))
{
    return function (x);
}

/// Sends a signal through one of the overloaded functions, as in `in >> tanh >> out`.
BRUMO_INLINE inline signal operator>> (signal x, signal (*function) (signal))
{
    return function (x);
}

namespace Stereo
{
/// Sends each side through a function. Anything that remembers earlier samples needs a copy for each side instead.
template <typename Callable>
BRUMO_INLINE inline auto operator>> (const signal& x, const Callable& function)
    -> decltype (signal (function (x.left), 0))
{
    return { function (x.left), function (x.right) };
}

BRUMO_INLINE inline signal operator>> (const signal& x, brumo::signal (*function) (brumo::signal))
{
    return { function (x.left), function (x.right) };
}
} // namespace Stereo

} // namespace brumo

#pragma GCC visibility pop
