/*
 * Prepares the files that tests work on and lists what a folder holds. Scripts go through the
 * plain text writer and so share its exception on failure, while archives are built wholly in
 * memory.
 */
#include "support/Files.h"

#include <algorithm>
#include <stdexcept>

namespace ateliq::test
{

juce::File writeText (const juce::File& file, const juce::String& text)
{
    // The null line ending leaves the text's own line breaks alone.
    if (! file.create() || ! file.replaceWithText (text, false, false, nullptr))
        throw std::runtime_error ("Cannot write " + file.getFullPathName().toStdString());

    return file;
}

void writeScript (const juce::File& file, const juce::String& commands)
{
    writeText (file, "#!/bin/sh\n" + commands + "\n").setExecutePermission (true);
}

std::vector<juce::String> namesIn (const juce::File& folder)
{
    std::vector<juce::String> names;

    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        names.push_back (file.getRelativePathFrom (folder));

    // The order of a directory scan is not fixed, so sorting keeps comparisons repeatable.
    std::sort (names.begin(), names.end());
    return names;
}

juce::MemoryBlock archiveOf (const juce::StringArray& names, const juce::String& content, int compression)
{
    juce::ZipFile::Builder builder;

    // The builder owns each stream, and each stream keeps its own copy of the content.
    for (const auto& name : names)
        builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true),
                          compression, name, {});

    juce::MemoryOutputStream bytes;
    builder.writeToStream (bytes, nullptr);
    return bytes.getMemoryBlock();
}

} // namespace ateliq::test
