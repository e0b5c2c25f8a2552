#pragma once

#include "engine/debug/Memory.h"

#include <juce_core/juce_core.h>

#include <memory>

/// The debugger's variables as a tree of "Variable" elements under one named "Variables".
namespace ateliq::Code::VariableTree
{

namespace Attribute
{
inline constexpr auto scope = "Scope";
inline constexpr auto name = "Name";
inline constexpr auto type = "Type";
inline constexpr auto value = "Value";
} // namespace Attribute

/// The first character of a name says whether the variable's members are on show.
inline constexpr char closedMark = '+';
inline constexpr char openMark = '-';

/// The value of the variable `this`.
inline constexpr auto thisValue = "(this)";

/// The code under the debugger can write into the log. Reading stops at whichever of these it reaches first.
inline constexpr int maxDepth = 32;
inline constexpr int maxVariables = 20'000;

/// Reads a log as far as it makes sense.
std::unique_ptr<juce::XmlElement> parse (Debug::MemoryIterator);

/// Removes what only the dialect's headers care about, and gives the dialect's types values that read well.
void prune (juce::XmlElement& parent);

/// Whether its scope is "Global" or "Static".
bool isGlobal (const juce::XmlElement& variable);

/// One for the element, and the rows of its children unless it is closed.
int getNumRows (const juce::XmlElement&);

struct Row
{
    juce::XmlElement* element = nullptr; ///< Null when there is no such row.
    int depth = 0;
};

/// Row 0 is `root` itself.
Row getRow (juce::XmlElement& root, int index);

/// Opens a closed variable and closes an open one.
void toggle (juce::XmlElement& variable);

} // namespace ateliq::Code::VariableTree
