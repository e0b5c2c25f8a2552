#pragma once

#include "toolchain/Mode.h"
#include "toolchain/Template.h"

#include <vector>

namespace ateliq::Code
{

/// One of the tabs that show a project's sources.
struct SourceTab
{
    Source* source;
    juce::String title;
    bool joinsPrevious; ///< A header that stands next to its ".cpp".
};

/// The tabs for a project's sources in that language, and for its background if it has one. None at all if one of
/// the language's files is missing.
std::vector<SourceTab> listSourceTabs (Project&, Mode);

SourceTab backgroundTabOf (Project&);

} // namespace ateliq::Code
