#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ateliq::test
{

/// Writes the text as it stands, and makes the folders above the file. Throws if it cannot.
juce::File writeText (const juce::File&, const juce::String& text);

/// Writes a shell script that can be run.
void writeScript (const juce::File&, const juce::String& commands);

/// The paths of all the files and folders below a folder, sorted.
std::vector<juce::String> namesIn (const juce::File& folder);

/// A ZIP archive whose entries all have the same content.
juce::MemoryBlock archiveOf (const juce::StringArray& names, const juce::String& content, int compression = 9);

} // namespace ateliq::test
