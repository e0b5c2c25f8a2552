/*
 * Starts real programs, mostly short shell scripts, and checks how arguments, streams, folders and
 * signals reach them and how their endings are reported. Helpers start a child and collect its
 * output or wait for its end, and the table of endings runs twice, once in an ordinary process and
 * once with signals set as an unusual host might leave them. The later tests talk to a child
 * without blocking, and destroy one while its own child still runs.
 */
#include "toolchain/ChildProcess.h"

#include "platform/Descriptor.h"
#include "platform/Files.h"
#include "support/ScratchHome.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>

namespace ateliq
{
namespace
{

constexpr int everything = ChildProcess::wantStdOut | ChildProcess::wantStdErr | ChildProcess::wantStdIn;

juce::StringArray shell (const char* script)
{
    return { "sh", "-c", script };
}

juce::String outputOf (const juce::StringArray& arguments, int flags = everything,
                       const ChildProcess::Surroundings& where = {})
{
    ChildProcess child;
    EXPECT_TRUE (child.start (arguments, flags, where));
    return child.readAllProcessOutput();
}

bool ends (const ChildProcess& child)
{
    return test::waitUntil ([&] { return ! child.isRunning(); });
}

/// What a host may have done to its signals.
struct OddHost
{
    // The member initialisers have already set both signals to be ignored and kept the old
    // handlers. Ignored and blocked signals are inherited through exec, so a child would be deaf
    // to SIGTERM and SIGHUP unless they are reset for it. Ignoring SIGCHLD also lets the kernel
    // discard exit statuses before waitpid() can fetch them.
    OddHost()
    {
        sigset_t blocked;
        sigemptyset (&blocked);
        sigaddset (&blocked, SIGTERM);
        pthread_sigmask (SIG_BLOCK, &blocked, &mask);
    }

    ~OddHost()
    {
        pthread_sigmask (SIG_SETMASK, &mask, nullptr);
        std::signal (SIGCHLD, childHandler);
        std::signal (SIGHUP, hangUpHandler);
    }

    sigset_t mask;
    const sighandler_t childHandler = std::signal (SIGCHLD, SIG_IGN), hangUpHandler = std::signal (SIGHUP, SIG_IGN);
};

void expectEndingsAreKnown()
{
    // A signal adds 128 to its number, so SIGTERM gives 128 + 15 = 143. A plain "exit 130" must
    // not be taken for a signal. "kill -KILL 0" hits the whole process group, so the child needs a
    // group of its own or the test would die with it.
    const std::tuple<const char*, juce::uint32, const char*> cases[] {
        { "exit 0", 0, "" },
        { "exit 3", 3, "" },
        { "exit 130", 130, "" },
        { "kill -TERM $$", 128 + SIGTERM, "sh was killed by the signal SIGTERM." },
        { "kill -HUP $$", 128 + SIGHUP, "sh was killed by the signal SIGHUP." },
        { "kill -KILL 0", 128 + SIGKILL, "sh was killed by the signal SIGKILL." },
    };

    for (const auto& [script, code, failure] : cases)
    {
        ChildProcess child;
        ASSERT_TRUE (child.start (shell (script), everything) && ends (child));
        EXPECT_EQ (child.getExitCode(), code) << script;
        EXPECT_EQ (child.getFailure(), failure);
        // A result of -1 means that there is no such child to wait for; a zombie would give its
        // process id.
        EXPECT_EQ (waitpid (child.getProcessId(), nullptr, WNOHANG), -1) << "a zombie is left";
    }
}

} // namespace

TEST (ChildProcess, ArgumentsArriveAsTheyAre)
{
    const auto odd = juce::String::fromUTF8 ("Zoë's \"$HOME\"; * `id`");
    EXPECT_EQ (outputOf ({ "printf", "[%s]", odd, "", "-x" }), "[" + odd + "][-x]");

    ChildProcess child;
    // In a command line, quotes keep "a b" together but stay part of the argument, while those
    // around the program's name go.
    ASSERT_TRUE (child.start ("\"printf\"  [%s] -c \"a b\"", everything));
    EXPECT_EQ (child.readAllProcessOutput(), "[-c][\"a b\"]");
}

TEST (ChildProcess, OnlyTheWantedStreamsAreConnected)
{
    // Without wantStdIn, cat has to meet the end of its input at once, or the script would never
    // get to its output.
    const auto script = shell ("cat; echo out; echo err >&2");
    EXPECT_EQ (outputOf (script, 3), "out\nerr\n");
    EXPECT_EQ (outputOf (script, ChildProcess::wantStdOut), "out\n");
    EXPECT_EQ (outputOf (script, ChildProcess::wantStdErr), "err\n");
}

TEST (ChildProcess, HasItsOwnFolderAndVariablesAndNoneOfTheHostsDescriptors)
{
    // Opened without O_CLOEXEC, so exec would pass it on. The listing is of the shell's own
    // descriptors and may show only 0, 1 and 2.
    const platform::Descriptor inheritable (open ("/dev/null", O_RDONLY));
    const auto hostsFolder = juce::File::getCurrentWorkingDirectory();

    EXPECT_EQ (outputOf (shell ("pwd; echo $HOME $EXTRA; ls /proc/$$/fd"), everything,
                         { test::home(), { "HOME=a", "EXTRA=b" } }),
               test::home().getFullPathName() + "\na b\n0\n1\n2\n");
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), hostsFolder);
}

TEST (ChildProcess, KnowsHowTheProgramEnded)
{
    expectEndingsAreKnown();
}

TEST (ChildProcess, KnowsItInAHostThatIgnoresAndBlocksSignalsToo)
{
    const OddHost host;
    expectEndingsAreKnown();
}

TEST (ChildProcess, SaysWhyAProgramCannotStart)
{
    ChildProcess child;
    EXPECT_FALSE (child.start (juce::StringArray(), everything));

    EXPECT_FALSE (child.start ("no-such-program", everything));
    EXPECT_TRUE (child.getFailure().contains ("\"no-such-program\" was not found"));

    EXPECT_FALSE (child.start ({ "true" }, everything, { juce::File ("/gone"), {} }));
    EXPECT_EQ (child.getFailure(), "true could not be started in /gone: No such file or directory.");
    EXPECT_EQ (child.getExitCode(), 255u);
    EXPECT_FALSE (child.isRunning());
    EXPECT_EQ (child.readAllProcessOutput(), "");
}

TEST (ChildProcess, HoldsAConversationWithoutEverWaiting)
{
    ChildProcess child;
    std::array<char, 16> buffer {};
    // Gives -1 while there is nothing to read yet, 0 once the output has ended, and otherwise the
    // number of bytes.
    const auto read = [&] { return child.readProcessOutput (buffer.data(), static_cast<int> (buffer.size()), true); };

    // The second read takes one line of the flood, then sleep runs with its input closed, so
    // nobody empties the pipe any more.
    ASSERT_TRUE (child.start (shell ("read word; echo $word; read word; exec sleep 1000 <&-"), everything));
    EXPECT_EQ (read(), -1);
    EXPECT_EQ (child.writeProcessInput ("hello\n", 6), 6);
    ASSERT_TRUE (test::waitUntil ([&] { return child.peekProcessOutput() == 6; }));
    EXPECT_EQ (read(), 6);
    EXPECT_STREQ (buffer.data(), "hello\n");

    // These 4,194,304 bytes are far more than a pipe holds by default, so a write that never waits
    // can take only a part.
    const std::string flood (1 << 22, '\n');
    EXPECT_LT (child.writeProcessInput (flood.data(), static_cast<int> (flood.size())), std::ssize (flood));

    EXPECT_TRUE (child.kill());
    EXPECT_EQ (child.writeProcessInput ("hello\n", 6), 0);
    EXPECT_TRUE (test::waitUntil ([&] { return read() == 0; }));
}

TEST (ChildProcess, TakesTheProgramsChildrenAlongWhenItGoes)
{
    auto child = std::make_unique<ChildProcess>();
    // Padding the process id to ten characters lets the test read an exact length; the eleventh
    // byte of the array stays zero and ends the text.
    ASSERT_TRUE (child->start (shell ("sleep 1000 & printf %10d $!; wait"), everything));

    std::array<char, 11> grandchild {};
    ASSERT_EQ (child->readProcessOutput (grandchild.data(), 10, false), 10);
    const juce::File commandLine ("/proc/" + juce::String (grandchild.data()).trim() + "/cmdline");
    // The command line of a zombie reads as empty and that of a vanished process cannot be read,
    // so both count as dead.
    const auto isAlive = [&] { return ! platform::readFile (commandLine).value_or ("").empty(); };
    ASSERT_TRUE (test::waitUntil (isAlive));

    const auto id = child->getProcessId();
    child.reset();
    EXPECT_EQ (waitpid (id, nullptr, WNOHANG), -1) << "a zombie is left";
    // The grandchild is not this process's to reap, so its end is waited for rather than expected
    // at once.
    EXPECT_TRUE (test::waitUntil ([&] { return ! isAlive(); }));
}

} // namespace ateliq
