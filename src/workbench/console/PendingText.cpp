/*
 * Passes bytes through a ring buffer whose writers take turns on a spin lock that the reader never
 * touches.
 */
#include "workbench/console/PendingText.h"

namespace ateliq::Code
{

void PendingText::append (std::string_view text) noexcept
{
    const juce::SpinLock::ScopedLockType lock (appending);
    auto next = text.begin();

    // The size is limited before the cast to `int`; the fifo then grants only the places that are
    // free.
    fifo.write (static_cast<int> (std::min (text.size(), static_cast<size_t> (capacity))))
        .forEach ([&] (int index) { bytes[static_cast<size_t> (index)] = *next++; });
}

std::string PendingText::take()
{
    std::string text;
    fifo.read (fifo.getNumReady()).forEach ([&] (int index) { text += bytes[static_cast<size_t> (index)]; });
    return text;
}

} // namespace ateliq::Code
