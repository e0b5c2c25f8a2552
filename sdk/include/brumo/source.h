// Brings in the ".k" file of the project that is being built, whose name the build gives as PLUGIN_NAME.
#pragma once

#include "../brumo.h"
#include "../miniplugin/export.h"

#define BRUMO_QUOTE(text) #text
#define BRUMO_EXPAND_AND_QUOTE(text) BRUMO_QUOTE (text)

#include BRUMO_EXPAND_AND_QUOTE (PLUGIN_NAME.k)

using BrumoProject = struct ::PLUGIN_NAME; // The struct must have the same name as the project.
