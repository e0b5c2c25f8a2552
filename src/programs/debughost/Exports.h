#pragma once

#include <miniplugin/records.h>

namespace ateliq::Debug
{

/// The functions of a loaded mini plugin. The last three may be missing.
struct Exports
{
    MiniPlugin::exports::effectCreate* effectCreate;
    MiniPlugin::exports::effectProcess* effectProcess;
    MiniPlugin::exports::effectOnControl* effectOnControl;
    MiniPlugin::exports::effectOnPreset* effectOnPreset;
    MiniPlugin::exports::getDebugData* getDebugData;
};

} // namespace ateliq::Debug
