// Printing to the console view.
#pragma once

#include "console.h"
#include "stereo.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

namespace Debug
{
/// What this mini plugin has printed.
extern Console console;

void write (const char* text);
void write (long long integer);
void write (double number);

/// Writes one item of a `print`, in the way that suits its type.
template <typename Item>
void writeItem (const Item& item)
{
    if constexpr (__is_same(Item, bool))
        write (item ? "true" : "false");
    else if constexpr (__is_integral(Item) || __is_enum(Item))
        write (static_cast<long long> (item));
    else if constexpr (__is_convertible_to(const Item&, const char*))
        write (item);
    else if constexpr (__is_convertible_to(const Item&, double))
        write (double (item));
    else
        write (item.c_str());
}

void writeItem (char);
void writeItem (const dB&);
void writeItem (const Stereo::signal&);
} // namespace Debug

/// Prints a line of texts and numbers with spaces between them, as in `print ("gain:", gain)`.
template <typename... Items>
void print (const Items&... items)
{
    [[maybe_unused]] const char* gap = "";
    ((Debug::write (gap), Debug::writeItem (items), gap = " "), ...);
    Debug::write ("\n");
}

} // namespace brumo

#pragma GCC visibility pop
