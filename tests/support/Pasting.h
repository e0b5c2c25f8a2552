#pragma once

#include "platform/Utf8.h"
#include "support/Malformed.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace ateliq::test
{

/// Leaves the bytes on the clipboard as another program would: JUCE keeps them as they came.
inline void copyBytesToClipboard (const std::string& bytes)
{
    juce::SystemClipboard::copyTextToClipboard (juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size())));
}

/// Pastes each malformed form into the field with its key, as another program would leave it on the clipboard, and
/// expects it to come in as the code editor shows it.
inline void expectPastesAsTheEditorShowsThem (juce::TextEditor& field)
{
    for (const auto& form : malformedForms)
    {
        SCOPED_TRACE (platform::escaped (form.bytes));
        copyBytesToClipboard ("ab" + form.bytes + "cd" + longTail);
        field.setText ({}, false);
        field.keyPressed ({ 'v', juce::ModifierKeys::commandModifier, 0 });

        EXPECT_EQ (shown (field.getText()), "ab" + form.text + "cd" + longTail);
    }
}

} // namespace ateliq::test
