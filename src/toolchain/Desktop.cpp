#include "toolchain/Desktop.h"

#include "toolchain/ChildProcess.h"

namespace ateliq
{

void openWithDesktop (const juce::String& addressOrPath)
{
    // setsid leaves the opener to itself, so our own child is gone within milliseconds and takes nothing along.
    ChildProcess launcher;
    launcher.start (juce::StringArray { "setsid", "--fork", "xdg-open", addressOrPath }, 0);

    for (int patience = 1000; patience > 0 && launcher.isRunning(); --patience)
        juce::Thread::sleep (1);
}

} // namespace ateliq
