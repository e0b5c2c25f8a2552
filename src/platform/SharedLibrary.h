#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ateliq::platform
{

/// A library opened with the dynamic loader, its symbols resolved at once and kept to itself.
class SharedLibrary
{
public:
    SharedLibrary() = default;
    ~SharedLibrary() { close(); }

    SharedLibrary (const SharedLibrary&) = delete;
    SharedLibrary& operator= (const SharedLibrary&) = delete;

    /// Opens the file itself. While that path is open anywhere in the process, the loader hands out the same code
    /// again, whatever has happened to the file.
    juce::Result open (const juce::File&);

    /// Opens what the file holds now, with static data of its own, through a copy that is deleted straight away.
    juce::Result openFreshCopy (const juce::File&);

    /// True while what is open was copied from the file as it is now: neither replaced nor written to since.
    bool isFreshCopyOf (const juce::File&) const;

    /// Forgets the library either way, and returns false if the loader would not let go of it.
    bool close();

    bool isOpen() const { return handle != nullptr; }

    struct Symbol
    {
        void* address = nullptr;
        std::string error; ///< The loader's words, when there is no address.
    };

    /// Takes the loader's lock, so it is not for the audio thread.
    Symbol find (const char* name) const;

private:
    /// Tells one version of a file from another.
    struct Stamp
    {
        std::uint64_t device, inode;
        std::int64_t size, modifiedSeconds, modifiedNanoseconds;

        bool operator== (const Stamp&) const = default;
    };

    static std::optional<Stamp> stampOf (const juce::File&);

    void* handle = nullptr;
    std::optional<Stamp> copiedFrom;
};

} // namespace ateliq::platform
