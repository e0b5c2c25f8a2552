#pragma once

#include "toolchain/Template.h"

namespace ateliq::Code
{

/// Whether the documents are those of the project with that path below "src".
bool isOpen (const Project&, const juce::String& path);

/// Whether the project's installed library is missing, or a source has been saved since it was built.
bool isOutOfDate (const Project&);

} // namespace ateliq::Code
