#pragma once

#include "engine/Library.h"

namespace ateliq
{

/// What the window says of a library that was built for an older version of the headers.
constexpr auto incompatibleVersionText = "Incompatible/outdated plugin version; rebuild to update.";

/// What the status bar says of an error, or null where it has nothing to say.
constexpr const char* describe (Library::Error error)
{
    using Error = Library::Error;

    switch (error)
    {
        case Error::notFound: return "Failed to find plugin.";
        case Error::listFailed: return "Failed to list plugins.";
        case Error::loadFailed: return "Failed to load plugin.";
        case Error::createFailed: return "Failed to create plugin.";
        case Error::destroyFailed: return "Failed to destroy plugin.";
        case Error::unloadFailed: return "Failed to unload plugin.";
        case Error::crashed: return "Plugin Crashed.";
        case Error::timedOut: return "Plugin Timed Out (poor performance / infinite loop).";
        default: return nullptr;
    }
}

/// Why a load has left no effect running, with the loader's or the exception's words where there are any.
inline juce::String describe (const Library::LoadFailure& failure)
{
    const auto* text =
        failure.error == Library::Error::incompatibleVersion ? incompatibleVersionText : describe (failure.error);
    const juce::String words = text != nullptr ? text : "Failed to load plugin.";
    return failure.detail.isEmpty() ? words : words + " (" + failure.detail.trim() + ")";
}

} // namespace ateliq
