#pragma once

#include <juce_core/juce_core.h>

namespace ateliq
{

/// Whatever opens "brumo://" links.
class URLHandler
{
public:
    static constexpr auto scheme = "brumo://";

    virtual void handleURL (juce::String url) = 0;

protected:
    ~URLHandler() = default;
};

} // namespace ateliq
