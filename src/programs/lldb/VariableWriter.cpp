#include "programs/lldb/VariableWriter.h"

#include "engine/debug/Protocol.h"

namespace ateliq::Debug
{
namespace
{

void write (const Variable& variable, VariablesLog& log)
{
    constexpr std::string_view dialect = "brumo::";
    const auto type = variable.type.substr (variable.type.starts_with (dialect) ? dialect.size() : 0);

    log.add (variable.name).add (variable.type);

    // The table passes over a wrapper's one member. A hidden level serves as that, so that the real members still
    // arrive and get their unit.
    if (isWrapperType (type))
        log.addNumber (Tag::childCount, std::int32_t { 1 }).add ("members").add ({ &hiddenTypeMark, 1 });

    // A gain has no unit to get, and reads best as the bare number.
    const bool isBareNumber = type == "Gain" && variable.members.size() == 1;
    const auto& shown = isBareNumber ? variable.members.front() : variable;

    if (shown.members.empty())
    {
        log.add (shown.text);
        return;
    }

    log.addNumber (Tag::childCount, static_cast<std::int32_t> (shown.members.size()));

    for (const auto& member : shown.members)
        write (member, log);
}

} // namespace

void writeVariables (const std::vector<Variable>& variables, VariablesLog& log)
{
    for (const auto& variable : variables)
    {
        log.addNumber (Tag::scope, static_cast<std::uint8_t> (lldb::SBValue (variable.source).GetValueType()));
        write (variable, log);
    }
}

} // namespace ateliq::Debug
