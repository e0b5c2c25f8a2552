#include "toolchain/Source.h"

#include "platform/Files.h"

namespace ateliq::Code
{

void Source::load (const juce::File& newFile)
{
    file = newFile;
    document.clearBreakpoints();
    show (platform::readFile (file).value_or (""));
    document.clearUndoHistory();
}

bool Source::reload()
{
    const auto bytes = platform::readFile (file);

    if ((bytes || ! file.exists()) && ! hasUnsavedChanges())
        show (bytes.value_or (""));

    return bytes.has_value();
}

void Source::show (std::string_view bytes)
{
    encoding = encodingOf (bytes);
    savedText = decode (bytes, encoding);

    // Every build ends with a reload, which must not cost the editors their caret and their place.
    if (document.getAllContent() != savedText)
    {
        juce::Array<int> lines;
        document.getBreakpoints (&lines);
        document.loadText (savedText, false);
        document.setBreakpoints (lines);
    }

    document.setNewLineCharacters (document.getLine (0).endsWith ("\r\n") ? "\r\n" : "\n");
    document.setSavePoint();
}

juce::Result Source::save()
{
    const auto text = document.getAllContent();
    turnedToUtf8 = false;

    // Another program may have changed the file, and an untouched document has nothing to set against that.
    if (file.existsAsFile() ? text != savedText : text.isNotEmpty())
    {
        // The whole file, so that it reads back in one encoding.
        const auto target = encodingFor (text, encoding);

        if (const auto written = platform::replaceFile (file, encode (text, target)); written.failed())
            return juce::Result::fail ("Could not save " + file.getFileName() + ": " + written.getErrorMessage() + ".");

        turnedToUtf8 = target != encoding;
        encoding = target;
    }

    savedText = text;
    document.setSavePoint();
    return juce::Result::ok();
}

bool Source::hasUnsavedChanges() const
{
    return document.getAllContent() != savedText;
}

int Source::getBreakpoints (Breakpoints& result) const
{
    juce::Array<int> lines;
    document.getBreakpoints (&lines);

    for (const auto line : lines)
        result.add ({ file, line });

    return lines.size();
}

} // namespace ateliq::Code
