#pragma once

#include <string>
#include <vector>

namespace ateliq::test
{

/// The live processes, of that name or of any, that were started with the current `HOME`: those of this test.
std::vector<int> findProcesses (const std::string& name = {});

} // namespace ateliq::test
