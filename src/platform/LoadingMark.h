#pragma once

#include "platform/Descriptor.h"

#include <juce_core/juce_core.h>

#include <string>

namespace ateliq::platform
{

/// Says beside a file that this process is loading it, for as long as the mark lives.
///
/// A process that dies meanwhile leaves its mark behind, and that is how a file that kills whoever loads it is known
/// again. The mark is a hidden file that its maker keeps locked: a live loader's is told from a dead one's by the lock,
/// which the system takes away with the process, so that processes which load the same file at once never take each
/// other's marks for crashes.
class LoadingMark
{
public:
    /// Without a folder that can be written, there is no mark and nothing else changes.
    explicit LoadingMark (const juce::File& file);

    /// Takes the mark away.
    ~LoadingMark();

    /// Whether a process has died while it was loading the file, since `clear` was last called for it. Any number
    /// of threads and processes may ask at once.
    static bool isLeftBehind (const juce::File& file);

    /// Forgets the processes that have died while loading the file. The marks of live ones stay.
    static void clear (const juce::File& file);

private:
    std::string path;
    Descriptor descriptor;

    JUCE_DECLARE_NON_COPYABLE (LoadingMark)
};

} // namespace ateliq::platform
