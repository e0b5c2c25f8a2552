// A host of LeftBehindJob.cpp's library: it has the library leave work behind that hangs, and then exits, or unloads
// the library and lets the work go on. It ends with 0 if it got that far.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace
{

/// The work's thread goes by the job's name.
bool hasWorkThread()
{
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");

        if (std::string name; std::getline (comm, name) && name == "Left behind")
            return true;
    }

    return false;
}

} // namespace

int main (int argc, char** argv)
{
    int wake[2], woken[2];

    if (argc != 3 || pipe (wake) != 0 || pipe (woken) != 0)
        return 2;

    auto* library = dlopen (argv[1], RTLD_NOW | RTLD_LOCAL);
    auto* leaveJobBehind =
        library != nullptr ? reinterpret_cast<void (*) (int, int)> (dlsym (library, "leaveJobBehind")) : nullptr;

    if (leaveJobBehind == nullptr)
        return 3;

    leaveJobBehind (wake[0], woken[1]);

    // The work still hangs when the library's static objects are destroyed on the way out.
    if (std::string_view (argv[2]) == "exit")
        return 0;

    // As a host does when the last instance of the plug-in has gone.
    dlclose (library);

    // The folder answers at last, and the work goes on through the code that the library had.
    char byte = 1;

    if (write (wake[1], &byte, 1) != 1 || read (woken[0], &byte, 1) != 1)
        return 4;

    while (hasWorkThread())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    return 0;
}
