#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole files, read and written safely. A failure's message is the system's reason, such as "Permission denied".
namespace ateliq::platform
{

/// Like `getChildFile`, but a name that begins with "~" or "/" stays below the folder too. Below the empty file, which
/// stands for no folder at all, is the empty file again, rather than a place under "/".
juce::File childOf (const juce::File& folder, const juce::String& relativePath);

std::filesystem::path toPath (const juce::File&);

/// Where the path leads once its links are followed. Its last parts need not exist. Nothing if that place has a
/// name that is not UTF-8, which JUCE could not hold.
std::optional<juce::File> resolveLinks (const juce::File&);

/// The bytes of a regular file. Anything else, such as a pipe that would keep us waiting, cannot be read.
std::optional<std::string> readFile (const juce::File&);

/// Gives a file new content in one step, so that a reader, a failure or a crash finds either the old or the new.
/// Links are followed and permissions kept; a read-only file is refused. A missing one is created, with its folders.
juce::Result replaceFile (const juce::File&, std::string_view bytes);

/// Creates a file in one step, with its folders. If the name is taken, that counts as done and nothing is written.
juce::Result createFileIfMissing (const juce::File&, std::string_view bytes);

/// Puts a file in the place of another in one step, also on another disk. A failure leaves both as they were.
juce::Result moveFile (const juce::File& source, const juce::File& target);

} // namespace ateliq::platform
