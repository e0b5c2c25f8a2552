#pragma once

#include "Loop.h"

#include <string>

namespace sounds
{

/// Makes the test sound that has this file name.
Loop testSound (const std::string& name);

} // namespace sounds
