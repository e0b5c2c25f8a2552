#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

namespace ateliq::Code
{

/// The C++ tokeniser, with the dialect's words among the keywords.
class BrumoCodeTokeniser : public juce::CPlusPlusCodeTokeniser
{
public:
    /// True for the keywords of C++ and for those of the dialect.
    static bool isBrumoKeyword (juce::CharPointer_UTF8 token, int length);

    int readNextToken (juce::CodeDocument::Iterator&) override;
};

} // namespace ateliq::Code
