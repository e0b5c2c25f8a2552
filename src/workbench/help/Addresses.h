#pragma once

#include <algorithm>
#include <string_view>

// The browser program includes this too, so it stays clear of JUCE.
namespace ateliq::Code
{

/// True for an http or https address that fits on one line. Besides our own pages, nothing else is ever followed.
constexpr bool isWebAddress (std::string_view address)
{
    const auto isControl = [] (unsigned char character) { return character < 0x20 || character == 0x7f; };

    return (address.starts_with ("http://") || address.starts_with ("https://"))
           && std::none_of (address.begin(), address.end(), isControl);
}

/// True for a link that is meant for the plug-in's window.
constexpr bool isWindowLink (std::string_view address)
{
    return address.starts_with ("brumo://");
}

} // namespace ateliq::Code
