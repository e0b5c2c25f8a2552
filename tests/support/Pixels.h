#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ateliq::test
{

/// The pixels of which no channel is further from that colour's than the tolerance, row by row from the top.
std::vector<juce::Point<int>> findPixels (const juce::Image&, juce::Colour, int tolerance = 8);

/// The smallest rectangle around them, which is empty when there are none.
juce::Rectangle<int> findExtent (const juce::Image&, juce::Colour, int tolerance = 8);

bool areSame (const juce::Image&, const juce::Image&);

/// What the component paints.
juce::Image picture (juce::Component&);

/// Counts how often a visible component asks to be repainted.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    /// The component owns the counter, and paints nothing on the screen from here on.
    static const int& attachTo (juce::Component&);

private:
    bool invalidateAll() override
    {
        ++count;
        return false;
    }

    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
    void paint (juce::Graphics&) override {}
    void releaseResources() override {}

    int count = 0;
};

} // namespace ateliq::test
