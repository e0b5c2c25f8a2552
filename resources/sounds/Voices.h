#pragma once

#include "Loop.h"

#include <string>

namespace sounds
{

/// Speaks the voice sample that has this file name. The speech library serves one thread at a time.
Loop voice (const std::string& name);

} // namespace sounds
