#pragma once

#include "engine/EffectPlugin.h"
#include "support/Daemon.h"
#include "support/Files.h"
#include "support/ScratchHome.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace ateliq::test
{

/// Loads an installed mini plugin in a process of its own, which then waits until it is killed.
struct Loader
{
    enum class Outcome { loaded, failed, died };

    /// Not 1, with which the address sanitizer ends a process that has crashed.
    static constexpr int failure = 3;

    explicit Loader (const char* name)
        : process (
            [name]
            {
                EffectPlugin plugin;

                if (! plugin.loadMiniPlugin (name, true))
                    return failure;

                writeText (home().getChildFile ("loaded" + juce::String (getpid())), {});
                pause();
                return 0;
            })
    {
    }

    bool hasLoaded() { return home().getChildFile ("loaded" + juce::String (process.getId())).exists(); }

    Outcome outcome()
    {
        EXPECT_TRUE (waitUntil ([this] { return hasLoaded() || ! process.isRunning(); }));

        if (hasLoaded())
            return Outcome::loaded;

        return process.getExitCode() == failure ? Outcome::failed : Outcome::died;
    }

    Daemon process;
};

} // namespace ateliq::test
