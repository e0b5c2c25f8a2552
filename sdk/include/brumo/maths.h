// Everyday maths for signals, controls and plain numbers alike.
//
// These are templates so that they get along with <cmath>, whose functions are still chosen for their own types.
#pragma once

#include "stereo.h"

#pragma GCC visibility push(hidden)

/// A signal, mono or stereo, gives another. A double gives a double, and anything else a float.
#define BRUMO_MATHS_FUNCTION(name)                                \
    template <typename Number>                                    \
    BRUMO_INLINE inline auto name (Number x)->decltype (x * 1.0f) \
    {                                                             \
        if constexpr (__is_same(Number, Stereo::signal))          \
            return { name (x.left), name (x.right) };             \
        else if constexpr (sizeof (x * 1.0f) == sizeof (double))  \
            return __builtin_##name (x);                          \
        else                                                      \
            return __builtin_##name##f (x);                       \
    }

namespace brumo::maths
{

BRUMO_MATHS_FUNCTION (sin)
BRUMO_MATHS_FUNCTION (cos)
BRUMO_MATHS_FUNCTION (tan)
BRUMO_MATHS_FUNCTION (atan)
BRUMO_MATHS_FUNCTION (tanh)
BRUMO_MATHS_FUNCTION (exp)
BRUMO_MATHS_FUNCTION (log)
BRUMO_MATHS_FUNCTION (log10)
BRUMO_MATHS_FUNCTION (sqrt)
BRUMO_MATHS_FUNCTION (floor)
BRUMO_MATHS_FUNCTION (round)

template <typename Base, typename Exponent>
BRUMO_INLINE inline auto pow (Base base, Exponent exponent) -> decltype (base * 1.0f * exponent)
{
    if constexpr (__is_same(Base, Stereo::signal))
        return { pow (base.left, exponent), pow (base.right, exponent) };
    else if constexpr (sizeof (base * 1.0f * exponent) == sizeof (double))
        return __builtin_pow (base, exponent);
    else
        return __builtin_powf (base, exponent);
}

template <typename A, typename B>
BRUMO_INLINE constexpr auto min (A a, B b) -> decltype (a + b)
{
    const decltype (a + b) first = a, second = b;

    if constexpr (__is_same(decltype (a + b), Stereo::signal))
        return { maths::min (first.left, second.left), maths::min (first.right, second.right) };
    else
        return second < first ? second : first;
}

template <typename A, typename B>
BRUMO_INLINE constexpr auto max (A a, B b) -> decltype (a + b)
{
    const decltype (a + b) first = a, second = b;

    if constexpr (__is_same(decltype (a + b), Stereo::signal))
        return { maths::max (first.left, second.left), maths::max (first.right, second.right) };
    else
        return first < second ? second : first;
}

/// A number without its sign.
template <typename Number>
BRUMO_INLINE constexpr auto abs (Number x) -> decltype (x * 1)
{
    return maths::max (x, -x);
}

/// A number, kept from going below `low` or above `high`.
template <typename Number, typename Low, typename High>
BRUMO_INLINE constexpr auto clamp (Number x, Low low, High high) -> decltype (x + low + high)
{
    return maths::min (maths::max (x, low), high);
}

} // namespace brumo::maths

#undef BRUMO_MATHS_FUNCTION

#pragma GCC visibility pop
