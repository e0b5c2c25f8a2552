// The debug host: the process in which lldb runs a mini plugin, so that a breakpoint or a crash stops only this one.

#include "engine/debug/Protocol.h"
#include "programs/debughost/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace
{

using namespace ateliq::Debug;

template <typename Function>
void find (void* library, const char* name, Function*& function)
{
    function = reinterpret_cast<Function*> (::dlsym (library, name));
}

Exports findExports (void* library)
{
    Exports exports {};
    find (library, "effectCreate", exports.effectCreate);
    find (library, "effectProcess", exports.effectProcess);
    find (library, "effectOnControl", exports.effectOnControl);
    find (library, "effectOnPreset", exports.effectOnPreset);
    find (library, "getDebugData", exports.getDebugData);
    return exports;
}

int fail (const char* reason)
{
    std::printf ("%s\n", reason);
    return EXIT_FAILURE;
}

} // namespace

int main (int argc, char** argv)
{
    // We go with the debugger, even from an endless loop, and a crash that the user has seen there leaves no core file.
    ::prctl (PR_SET_PDEATHSIG, SIGKILL);
    const rlimit none {};
    ::setrlimit (RLIMIT_CORE, &none);

    // Whole lines, at once: they share a pipe with lldb's reports.
    std::setvbuf (stdout, nullptr, _IOLBF, BUFSIZ);

    const auto* blockName = std::getenv (blockVariable);

    if (argc != 3 || std::string_view (argv[1]) != hostOption || blockName == nullptr)
        return fail ("Effect Ateliq starts this program when you press Debug.");

    SharedMemory<State> shared (blockName);

    if (! shared.open())
        return fail ("This debugging run is over. Press Debug to start another.");

    auto* library = ::dlopen (argv[2], RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return fail (::dlerror());

    const auto exports = findExports (library);

    if (exports.effectCreate == nullptr || exports.effectProcess == nullptr)
        return fail ("The library is not an effect.");

    // A line of its own, whatever the library has printed while it was loaded.
    std::printf ("\n%s%s\n", readyPrefix, argv[2]);

    Server (shared, exports).run();
}
