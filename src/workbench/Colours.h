/*
 * Gives the panels one shared set of colours in ARGB order; the last two are about half
 * transparent.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ateliq
{

/// The product's palette.
inline const juce::Colour brumogrey { 0xfff5f5f5 };
inline const juce::Colour brumoblue { 0xff80b8d0 };
inline const juce::Colour brumodebug { 0xfff0d080 };
inline const juce::Colour brumoerror { 0x80c04040 };
inline const juce::Colour brumobuild { 0x8040c040 };

} // namespace ateliq
