#pragma once

#include <string>
#include <vector>

namespace ateliq::test
{

/// The live processes, of that name or of any, that were started with the current `HOME`: those of this test.
std::vector<int> findProcesses (const std::string& name = {});

/// The process's parent: 0 for one that has gone.
int parentOf (int process);

/// True once the process is no more than its exit status, or not even that.
bool hasDied (int process);

} // namespace ateliq::test
