// The two functions that each project exports itself. The others are the same for all, and are in "include.cpp".
#pragma once

#include "effect.h"

#define MINIPLUGIN_API extern "C" __attribute__ ((visibility ("default")))

#ifdef _DEBUG
#define MINIPLUGIN_FLAGS MiniPlugin::Version::debugFlag
#else
#define MINIPLUGIN_FLAGS 0
#endif

#define MINIPLUGIN_FACTORY(Kind, factory, expression)                           \
    MINIPLUGIN_API unsigned getVersion()                                        \
    {                                                                           \
        auto version = MiniPlugin::currentVersion;                              \
        version.flags = MINIPLUGIN_FLAGS;                                       \
        return version.word();                                                  \
    }                                                                           \
                                                                                \
    MINIPLUGIN_API MiniPlugin::Kind* factory (float rate)                       \
    {                                                                           \
        const auto make = []() -> MiniPlugin::Effect* { return expression; };   \
        return static_cast<MiniPlugin::Kind*> (MiniPlugin::start (make, rate)); \
    }

/// Ends the ".cpp" file of an effect, and names the class to run.
#define MINIPLUGIN_EFFECT(Class) MINIPLUGIN_FACTORY (Effect, effectCreate, new class ::Class())

/// Ends the ".cpp" file of a synth, and names the class to run.
#define MINIPLUGIN_SYNTH(Class) \
    MINIPLUGIN_FACTORY (Synth, synthCreate, static_cast<MiniPlugin::Synth*> (new class ::Class()))

#pragma GCC visibility push(hidden)

namespace MiniPlugin
{

/// Makes an effect and gets it ready for its first block.
Effect* start (Effect* (*make)(), float sampleRate);

} // namespace MiniPlugin

#pragma GCC visibility pop
