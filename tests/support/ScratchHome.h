#pragma once

#include "support/ScopedVariable.h"

#include <juce_core/juce_core.h>

namespace ateliq::test
{

/// An empty `HOME`, `TMPDIR` and `XDG_RUNTIME_DIR` for as long as it lives. Every test gets one without asking.
///
/// The home folder's name has a space, a quote and a non-ASCII letter in it, as a user's may.
class ScratchHome
{
public:
    ScratchHome();
    ~ScratchHome();

    ScratchHome (const ScratchHome&) = delete;
    ScratchHome& operator= (const ScratchHome&) = delete;

private:
    juce::File root;
    ScopedVariable homeVariable, tempVariable, runtimeVariable;
};

/// The current `HOME`.
juce::File home();

} // namespace ateliq::test
