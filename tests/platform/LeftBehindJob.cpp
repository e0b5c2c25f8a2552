// A library that starts work which outlives its owner, as the plug-in does when a refresh hangs, so that a test can
// unload the library while that work still runs.

#include "platform/BackgroundJob.h"

#include <unistd.h>

/// The work waits for a byte on `wake`, and then writes one to `woken` on its way out.
extern "C" __attribute__ ((visibility ("default"))) void leaveJobBehind (int wake, int woken)
{
    const ateliq::platform::BackgroundJob job (
        "Left behind",
        [wake, woken]
        {
            char byte = 0;

            if (read (wake, &byte, 1) == 1)
                static_cast<void> (write (woken, &byte, 1));
        },
        std::chrono::milliseconds (100));
}
