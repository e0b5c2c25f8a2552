/*
 * Passes ownership along by swapping numbers, with -1 for none, so a moved-from object closes
 * nothing.
 */
#pragma once

#include <utility>

namespace ateliq::platform
{

/// Owns a file descriptor, or none.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor (int numberToOwn) : number (numberToOwn) {}
    Descriptor (Descriptor&& other) noexcept : number (std::exchange (other.number, -1)) {}
    ~Descriptor();

    // The parameter is taken by value: after the swap it holds the old number, and closes it when
    // it is destroyed.
    Descriptor& operator= (Descriptor other) noexcept
    {
        std::swap (number, other.number);
        return *this;
    }

    int get() const { return number; }
    explicit operator bool() const { return number >= 0; }

private:
    int number = -1;
};

} // namespace ateliq::platform
