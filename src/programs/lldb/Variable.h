#pragma once

#include <lldb/API/SBValue.h>

#include <string>
#include <vector>

namespace ateliq::Debug
{

/// A variable as a learner wants to see it: inherited members among its own, and controls by name and value.
struct Variable
{
    lldb::SBValue source;
    std::string name, type;
    std::string text; ///< The value of one that has no members.
    std::vector<Variable> members {};
};

/// Reads a bounded number of members in all, level by level, so that one huge array does not crowd out its neighbours.
std::vector<Variable> readVariables (const std::vector<lldb::SBValue>&);

/// lldb gives null for a text that it does not have.
inline std::string orEmpty (const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace ateliq::Debug
