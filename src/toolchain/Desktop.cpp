#include "toolchain/Desktop.h"

#include "toolchain/ChildProcess.h"

namespace ateliq
{

void openWithDesktop (const juce::String& addressOrPath)
{
    // The first setsid leaves our child's process group, and the second leaves the opener to itself. So our own child
    // is gone within milliseconds, and takes nothing along.
    ChildProcess launcher;
    launcher.start (juce::StringArray { "setsid", "--wait", "setsid", "--fork", "xdg-open", addressOrPath }, 0);

    for (int patience = 1000; patience > 0 && launcher.isRunning(); --patience)
        juce::Thread::sleep (1);
}

} // namespace ateliq
