#pragma once

#include "engine/debug/State.h"
#include "programs/lldb/Variable.h"

namespace ateliq::Debug
{

/// Appends the variables in the records that the editor's table reads.
void writeVariables (const std::vector<Variable>&, VariablesLog&);

} // namespace ateliq::Debug
