#pragma once

#include "workbench/completion/Completion.h"
#include "workbench/menus/PopupMenu.h"

namespace ateliq::Code
{

/// The popup's rows for those of `shown` whose names begin with `filterText`, in sections. An item's id is its index
/// in `shown` plus 1. With nothing to offer, the only row is a header that says so and quotes the diagnostics.
PopupMenu completionMenu (const Completions& shown, const juce::String& filterText, const juce::String& diagnostics,
                          const juce::Font&, CompletionContext);

} // namespace ateliq::Code
