#include "engine/debug/String.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace ateliq::Debug
{
namespace
{

constexpr size_t capacity = 256;

} // namespace

const char* String (const char* format, ...)
{
    thread_local std::array<char, capacity> text;

    std::va_list arguments;
    va_start (arguments, format);
    std::vsnprintf (text.data(), text.size(), format, arguments);
    va_end (arguments);

    return text.data();
}

const wchar_t* String (const wchar_t* format, ...)
{
    thread_local std::array<wchar_t, capacity> text;

    // Unlike its narrow twin, vswprintf does not promise to end a text that it cuts off.
    text.fill (0);

    std::va_list arguments;
    va_start (arguments, format);
    std::vswprintf (text.data(), text.size(), format, arguments);
    va_end (arguments);

    text.back() = 0;
    return text.data();
}

} // namespace ateliq::Debug
