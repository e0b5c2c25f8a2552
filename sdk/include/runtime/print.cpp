/*
 * Turns values into text and appends it to `console`. The other overloads all end in the text
 * overload of `write`.
 */
#include "../brumo/print.h"

#include <cstdio>

namespace brumo::Debug
{

Console console;

void write (const char* text)
{
    console.append (text != nullptr ? text : "(null)");
}

void write (long long integer)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%lld", integer);
    write (text);
}

void write (double number)
{
    // `%g` keeps six significant digits: 0.1234567 is written as 0.123457.
    char text[32];
    std::snprintf (text, sizeof (text), "%g", number);
    write (text);
}

void writeItem (char character)
{
    // The added zero ends the string that `write` expects.
    const char text[] { character, 0 };
    write (text);
}

void writeItem (const dB& level)
{
    write (level.value);
    write (" dB");
}

void writeItem (const Stereo::signal& sides)
{
    write ("(");
    write (sides.left.value);
    write (", ");
    write (sides.right.value);
    write (")");
}

} // namespace brumo::Debug
