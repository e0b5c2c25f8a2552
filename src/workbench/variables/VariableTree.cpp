/*
 * Maps the tree to table rows, depth first, with each parent before its children. Whether an
 * element is closed is stored only in the first character of its name, so toggling it changes what
 * getNumRows and getRow give from then on.
 */
#include "workbench/variables/VariableTree.h"

namespace ateliq::Code::VariableTree
{
namespace
{

bool isClosed (const juce::XmlElement& element)
{
    return element.getStringAttribute (Attribute::name).startsWithChar (closedMark);
}

Row findRow (juce::XmlElement& element, int& index, int depth)
{
    // The shared index counts down across the recursion. With an open A holding a1 and a2, root is
    // 0, A is 1 and a2 is 3. A negative index finds nothing.
    if (index-- == 0)
        return { &element, depth };

    if (! isClosed (element))
        for (auto* child : element.getChildIterator())
            if (const auto row = findRow (*child, index, depth + 1); row.element != nullptr)
                return row;

    return {};
}

} // namespace

bool isGlobal (const juce::XmlElement& variable)
{
    const auto& scope = variable.getStringAttribute (Attribute::scope);
    return scope == "Global" || scope == "Static";
}

int getNumRows (const juce::XmlElement& element)
{
    int rows = 1;

    if (! isClosed (element))
        for (const auto* child : element.getChildIterator())
            rows += getNumRows (*child);

    return rows;
}

Row getRow (juce::XmlElement& root, int index)
{
    return findRow (root, index, 0);
}

void toggle (juce::XmlElement& variable)
{
    const auto name = variable.getStringAttribute (Attribute::name);

    // Names without a mark are left alone.
    if (name[0] == closedMark || name[0] == openMark)
        variable.setAttribute (Attribute::name, (isClosed (variable) ? openMark : closedMark) + name.substring (1));
}

} // namespace ateliq::Code::VariableTree
