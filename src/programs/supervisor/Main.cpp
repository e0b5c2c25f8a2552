// The supervisor: runs a program, and writes its wait status to descriptor 3 as a decimal number when it has ended.
//
// A host that ignores SIGCHLD, or collects every child itself, takes the exit status of the plug-in's children away
// before the plug-in can ask for it. So this one stands in between. Unlike a shell, it tells a program that a signal
// has killed from one that has exited with a status above 128.

#include <cerrno>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr int reportDescriptor = 3;

/// What a shell gives for a program that cannot be run.
int failureToRun (int error)
{
    return error == ENOENT ? 127 : 126;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        return 2;

    const auto child = fork();

    if (child == 0)
    {
        close (reportDescriptor);
        execvp (argv[1], argv + 1);
        _exit (failureToRun (errno));
    }

    int status = 0;

    if (child < 0)
        status = W_EXITCODE (failureToRun (errno), 0);
    else
        while (waitpid (child, &status, 0) < 0 && errno == EINTR)
            continue;

    dprintf (reportDescriptor, "%d", status);
    return 0;
}
