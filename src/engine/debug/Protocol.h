#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The words that the plug-in, the debug host and our extension of lldb have agreed on.
namespace ateliq::Debug
{

/// How the name of every run's shared state begins.
inline constexpr auto blockPrefix = "BrumoDebug";

/// The environment variable that tells lldb and the debug host the whole name.
inline constexpr auto blockVariable = "BRUMO_DEBUG_BLOCK";

/// The environment variable with the names of the project's sources, each between two slashes.
inline constexpr auto sourcesVariable = "BRUMO_DEBUG_SOURCES";

/// The debug host's one option, which the library's path follows.
inline constexpr auto hostOption = "-host";

/// How the line begins with which the debug host says that the library is loaded.
inline constexpr auto readyPrefix = "Debugging: ";

/// The line with which the debug host says that the library's factory has made no effect, before it exits.
inline constexpr auto notCreatedLine = "The library has made no effect to debug.";

/// The extension's command, which writes the selected frame's variables into the shared state.
inline constexpr auto dumpCommand = "dump";

/// How that command's answer begins when the project's own code is further up the stack than where it stopped.
inline constexpr auto callerPrefix = "Called from ";

/// A level of the variables whose type begins with this is not shown; its members count as its parent's.
inline constexpr char hiddenTypeMark = '[';

/// The most members of one variable that are read.
inline constexpr int maxChildren = 101;

/// A variable of such a type has exactly one member in the log, and that member's value stands for its own.
inline bool isWrapperType (std::string_view type)
{
    constexpr std::array<std::string_view, 6> types { "Pitch", "Frequency", "Amplitude", "Gain", "Phase", "Velocity" };
    return std::find (types.begin(), types.end(), type) != types.end();
}

} // namespace ateliq::Debug
