/*
 * Feeds lldb's text to a DebuggerOutput and compares the reports it returns with the expected
 * ones. stopFor writes the text of a stop, whose reason decides between paused and crashed and
 * whose frame gives the location. Output can arrive in pieces of any size, so the parser has to
 * remember an unfinished line from one read to the next.
 */
#include "toolchain/DebuggerOutput.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

using Reports = std::vector<DebuggerOutput::Report>;
using enum DebuggerOutput::Report::Kind;

juce::String stopFor (const juce::String& reason, const juce::String& frame = "a`f(x=1) at MyEffect.k:12:5")
{
    return "Process 42 stopped\n* thread #1, name = 'debug-host', stop reason = " + reason + "\n    frame #0: 0x7f "
           + frame + "\n   11  \t{\n-> 12  \t    out = in;\n";
}

TEST (DebuggerOutput, FindsTheSameReportsWhereverTheTextIsCut)
{
    const DebuggerOutput::Report here { located, 0, { "MyEffect.k", 12, 5 } };

    // Pairs of text and reports. A frame outside the sources gives no location; after SIGABRT it
    // comes from the line that starts with Called from. For My Effect.k the last "at" counts, not
    // the one inside the string, and a missing column reads as 0. A stop reason printed by bt is
    // no new stop. A "resuming" that arrives after the next stop is out of date and gives no
    // report. An error line means a failed launch only if the process has not been launched.
    const std::pair<juce::String, Reports> cases[] = {
        { stopFor ("breakpoint 1.1"), { { stopped }, { paused }, here } },
        { stopFor ("step over"), { { stopped }, { paused }, here } },
        { stopFor ("Exception 0xc0000005"), { { stopped }, { crashed }, here } },
        { stopFor ("signal SIGSEGV: invalid address (fault address: 0x0)"), { { stopped }, { crashed }, here } },
        { stopFor ("signal SIGSTOP", "libc.so.6`sem_clockwait + 20"), { { stopped } } },
        { stopFor ("signal SIGABRT", "libc.so.6`abort") + "(lldb) dump\nCalled from X::process() at MyEffect.k:12:5\n",
          { { stopped }, { crashed }, here } },
        { stopFor ("breakpoint 2.1", "a`f(s=\"look at x:1:2\") at My Effect.k:3 [opt]"),
          { { stopped }, { paused }, { located, 0, { "My Effect.k", 3, 0 } } } },
        { "no line break" + stopFor ("breakpoint 1.1"), { { stopped }, { paused }, here } },
        { "(lldb) bt\n* thread #1, stop reason = breakpoint 1.1\n  * frame #0: 0x7f a`f at X.k:1:1\n", {} },
        { "Called from f() at X.k:2147483647\nBreakpoint 2147483647: where\n", {} },
        { "Process 42 stopped and restarted: thread 1 received signal: SIGCHLD\n", {} },
        { "(lldb) thread continue\r\nProcess 42 resuming\r\n", { { resumed } } },
        { "(lldb) thread continue\n" + stopFor ("breakpoint 1.1") + "Process 42 resuming\n",
          { { stopped }, { paused }, here } },
        { "Debugging: /a/b.dylib\nBreakpoint 3: where = a`f at X.k:1:1\n", { { ready }, { breakpointSet, 3 } } },
        { "(lldb) process launch\nerror: 'A' packet returned an error: 8\n", { { launchFailed } } },
        { "(lldb) process launch\nProcess 42 launched: 'x'\nerror: the effect says so\n", {} },
        { "Process 42 exited with status = 9 (0x00000009)\n", { { exited } } }
    };

    for (const auto& [text, expected] : cases)
        for (int cut = 0; cut <= text.length(); ++cut)
        {
            // A new parser for each cut, as the state left by the last one would carry over. Cuts
            // at 0 and at the full length make one of the two reads empty.
            DebuggerOutput output;
            auto reports = output.read (text.substring (0, cut));

            for (const auto& report : output.read (text.substring (cut)))
                reports.push_back (report);

            ASSERT_EQ (reports, expected) << text << "cut at " << cut;
        }
}

} // namespace
} // namespace ateliq::Code
