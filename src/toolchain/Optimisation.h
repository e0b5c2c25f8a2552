#pragma once

#include <array>

/// The optimisation levels that a project can be built with. A project's `optimisation` indexes these tables.
namespace ateliq::Code::Optimisation
{

inline constexpr int count = 6;

/// What follows "-O" on the compiler's command line.
inline constexpr std::array<const char*, count> Flag { "0", "1", "2", "3", "s", "z" };

inline constexpr std::array<const char*, count> Caption { "None", "Minimal", "Balanced", "Full", "Small", "Smaller" };

inline constexpr std::array<const char*, count> Annotation {
    "(-O0, safest, most debuggable)", "(-O1)", "(-O2)", "(-O3; fast, least debuggable)", "(-Os; lower file size)",
    "(-Oz; lowest file size)"
};

} // namespace ateliq::Code::Optimisation
