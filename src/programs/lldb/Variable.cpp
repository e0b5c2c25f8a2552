#include "programs/lldb/Variable.h"

#include "engine/debug/Protocol.h"

#include <lldb/API/LLDB.h>

#include <charconv>
#include <deque>

namespace ateliq::Debug
{
namespace
{

constexpr size_t maxMembersInAll = 2000;
constexpr int maxDepth = 8;

/// One place stays free to say that there are more.
constexpr std::uint32_t maxMembers = maxChildren - 1;

constexpr auto notRead = "(...)";

/// The fewest digits that tell the number from its neighbours: 0.1, where lldb writes 0.100000001.
/// Never with an exponent, which a narrow column would cut off, leaving a number that looks quite different.
template <typename Number>
std::string shortest (Number number)
{
    char text[400];
    return { text, std::to_chars (std::begin (text), std::end (text), number, std::chars_format::fixed).ptr };
}

/// The dialect's types that read as a number which they only point to, and the way there.
constexpr std::pair<std::string_view, const char*> handles[] = { { "brumo::Control", ".reading->value" },
                                                                 { "brumo::Debug::Probe", "._sample[0]" } };

std::string plainTypeOf (lldb::SBValue& value)
{
    return orEmpty (value.GetType().GetCanonicalType().GetUnqualifiedType().GetName());
}

std::string textOf (lldb::SBValue value)
{
    lldb::SBError error;

    for (const auto& [type, path] : handles)
        if (plainTypeOf (value) == type)
            return textOf (value.GetValueForExpressionPath (path));

    if (value.GetError().Fail())
        return "(unavailable)";

    switch (value.GetType().GetCanonicalType().GetBasicType())
    {
        case lldb::eBasicTypeFloat: return shortest (value.GetData().GetFloat (error, 0));
        case lldb::eBasicTypeDouble: return shortest (value.GetData().GetDouble (error, 0));
        default: break;
    }

    if (value.GetType().IsPointerType() && value.GetValueAsUnsigned() == 0)
        return "nullptr";

    // Of the summaries, only that of a string says more than the members do.
    auto summary = orEmpty (value.GetSummary());

    if (! summary.starts_with ('"'))
        return orEmpty (value.GetValue());

    // For an array, lldb spells out the unused room as well.
    while (summary.ends_with ("\\0\""))
        summary.erase (summary.size() - 3, 2);

    return summary;
}

Variable describe (lldb::SBValue value)
{
    auto name = orEmpty (value.GetName());

    if (name.starts_with ("::"))
        name.erase (0, 2);

    if (value.GetType().IsReferenceType())
        value = value.Dereference();

    return { value, name, orEmpty (value.GetDisplayTypeName()), textOf (value) };
}

/// Half a megabyte of records comes down to a name and a value for each control in use.
Variable describeControls (lldb::SBValue parameters)
{
    Variable controls { {}, "controls", "Controls", "(none)" };
    const auto count = parameters.GetChildMemberWithName ("count").GetValueAsUnsigned();
    auto records = parameters.GetChildMemberWithName ("controls");

    for (std::uint32_t i = 0; i < std::min<std::uint64_t> (count, maxMembers); ++i)
    {
        auto record = records.GetChildAtIndex (i);
        const auto name = "[" + std::to_string (i) + "] " + textOf (record.GetChildMemberWithName ("name"));
        controls.members.push_back ({ {}, name, "float", textOf (record.GetChildMemberWithName ("value")) });
    }

    return controls;
}

bool isTheDialectsOwn (const std::string& ownerType, const std::string& member)
{
    return ownerType.starts_with ("brumo::") && member.starts_with ('_');
}

void addMembers (lldb::SBValue value, std::vector<Variable>& members)
{
    const auto type = plainTypeOf (value);

    if (type == "MiniPlugin::Effect")
        return members.push_back (describeControls (value.GetChildMemberWithName ("parameters")));

    for (std::uint32_t i = 0, count = value.GetNumChildren (maxMembers + 1); i < count; ++i)
    {
        if (members.size() >= maxMembers)
        {
            members.resize (maxMembers);
            return members.push_back ({ {}, "...", {}, "(more)" });
        }

        auto child = value.GetChildAtIndex (i);
        const auto name = orEmpty (child.GetName());

        // A base class is named after its type, and an anonymous union not at all.
        if (name.empty() || name == orEmpty (child.GetTypeName()))
            addMembers (child, members);
        else if (! isTheDialectsOwn (type, name))
            members.push_back (describe (child));
    }
}

/// Pointers are followed from the frame's own variables only. Those further down mostly lead in circles.
bool canOpen (Variable& variable, int depth)
{
    auto type = variable.source.GetType();

    if (! type.IsPointerType())
        return variable.text.empty();

    const auto pointee = type.GetPointeeType().GetCanonicalType().GetTypeClass();
    const bool isObject = pointee == lldb::eTypeClassStruct || pointee == lldb::eTypeClassClass;
    return depth == 0 && isObject && variable.source.GetValueAsUnsigned() != 0;
}

} // namespace

std::vector<Variable> readVariables (const std::vector<lldb::SBValue>& values)
{
    std::vector<Variable> variables;
    variables.reserve (values.size());

    for (const auto& value : values)
        variables.push_back (describe (value));

    std::deque<std::pair<Variable*, int>> waiting;

    for (auto& variable : variables)
        waiting.emplace_back (&variable, 0);

    for (size_t numRead = 0; ! waiting.empty(); waiting.pop_front())
    {
        const auto [variable, depth] = waiting.front();

        if (! canOpen (*variable, depth))
            continue;

        if (numRead >= maxMembersInAll || depth >= maxDepth)
        {
            variable->text = notRead;
            continue;
        }

        addMembers (variable->source, variable->members);
        variable->text = "(empty)";
        numRead += variable->members.size();

        for (auto& member : variable->members)
            waiting.emplace_back (&member, depth + 1);
    }

    return variables;
}

} // namespace ateliq::Debug
