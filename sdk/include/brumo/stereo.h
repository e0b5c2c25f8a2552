// A left and a right signal that travel together.
#pragma once

#include "units.h"

#pragma GCC visibility push(hidden)

#define BRUMO_STEREO_OPERATOR(op)                                                       \
    BRUMO_INLINE friend constexpr signal operator op (const signal& a, const signal& b) \
    {                                                                                   \
        return { a.left.value op b.left.value, a.right.value op b.right.value };        \
    }                                                                                   \
                                                                                        \
    BRUMO_INLINE constexpr signal& operator op##= (const signal& x)                     \
    {                                                                                   \
        left.value op## = x.left.value;                                                 \
        right.value op## = x.right.value;                                               \
        return *this;                                                                   \
    }

namespace brumo::Stereo
{

/// One sample of each side. Arithmetic works on both at once, and a single number stands for both.
struct signal
{
    BRUMO_INLINE constexpr signal() = default;
    BRUMO_INLINE constexpr signal (brumo::signal newLeft, brumo::signal newRight) : left (newLeft), right (newRight) {}

    template <typename Type, typename = Generic::IfNumber<Type>>
    BRUMO_INLINE constexpr signal (const Type& both) : left (both),
                                                       right (both)
    {
    }

    /// The average of the two sides.
    BRUMO_INLINE constexpr brumo::signal mono() const { return (left.value + right.value) * 0.5f; }

    BRUMO_STEREO_OPERATOR (+)
    BRUMO_STEREO_OPERATOR (-)
    BRUMO_STEREO_OPERATOR (*)
    BRUMO_STEREO_OPERATOR (/)

    BRUMO_INLINE friend constexpr signal operator- (const signal& x) { return { -x.left.value, -x.right.value }; }
    BRUMO_INLINE friend constexpr signal operator>> (const signal& x, signal& target) { return target = x; }

    /// A template, or any number would pass for decibels here.
    template <typename Level, typename = decltype (&Level::factor)>
    friend signal operator* (const signal& x, Level level)
    {
        return x * level.factor();
    }

    brumo::signal left, right;
};

} // namespace brumo::Stereo

#undef BRUMO_STEREO_OPERATOR

#pragma GCC visibility pop
