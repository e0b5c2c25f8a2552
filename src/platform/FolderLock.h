#pragma once

#include "platform/Descriptor.h"

#include <juce_core/juce_core.h>

namespace ateliq::platform
{

/// A claim to a folder that only one holder has at a time, in this process or any other. It needs no file, and
/// ends with this object or with its process.
class FolderLock
{
public:
    explicit FolderLock (juce::File folderToLock) : folder (std::move (folderToLock)) {}
    ~FolderLock() { release(); }

    /// False while another holds the lock. Where no lock is to be had at all, nobody is kept waiting.
    bool tryToAcquire();
    void release();

    bool isHeld() const { return static_cast<bool> (descriptor); }

private:
    const juce::File folder;
    Descriptor descriptor;
};

} // namespace ateliq::platform
