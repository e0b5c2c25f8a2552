/*
 * Starts one program through `platform::Process` and passes bytes between its pipes and the
 * caller. `start` fills `process` only once the program runs; a failed start leaves it null and a
 * sentence in `startFailure`, and the other methods go by that pointer. Output comes through
 * `readProcessOutput`, which either takes what is there or waits, and `readAllProcessOutput`
 * repeats the waiting kind before it decodes the whole as text.
 */
#include "toolchain/ChildProcess.h"

#include "platform/Process.h"
#include "toolchain/TextEncoding.h"

#include <array>

namespace ateliq
{
namespace
{

// A program can exit with this number itself. `getFailure` tells the cases apart, as it is empty
// then.
constexpr juce::uint32 couldNotStart = 255;

std::vector<std::string> withoutEmptyOnes (const juce::StringArray& texts)
{
    std::vector<std::string> result;

    for (const auto& text : texts)
        if (text.isNotEmpty())
            result.push_back (text.toStdString());

    return result;
}

} // namespace

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

bool ChildProcess::start (const juce::StringArray& arguments, int streamFlags, const Surroundings& surroundings)
{
    process.reset();
    // The overload for a whole command leaves the quotes on its tokens. They come off the
    // program's name here, while the other arguments keep theirs.
    program = arguments[0].unquoted();
    startFailure.clear();

    const auto path = platform::findProgram (program.toStdString());

    if (! path)
    {
        startFailure = "The program " + program.quoted() + " was not found. Is it installed, and on the search path?";
        return false;
    }

    platform::Process::Request request { .arguments = withoutEmptyOnes (arguments),
                                         .folder = surroundings.folder.getFullPathName().toStdString(),
                                         .environment = withoutEmptyOnes (surroundings.environment),
                                         .pipeInput = (streamFlags & wantStdIn) != 0,
                                         .pipeOutput = (streamFlags & wantStdOut) != 0,
                                         .pipeErrors = (streamFlags & wantStdErr) != 0 };
    request.arguments.front() = *path;

    auto started = std::make_unique<platform::Process>();

    if (const auto error = started->start (request))
    {
        const auto where = request.folder.empty() ? "" : " in " + request.folder;
        startFailure = program + " could not be started" + where + ": " + error.message() + ".";
        return false;
    }

    process = std::move (started);
    return true;
}

bool ChildProcess::start (const juce::String& command, int streamFlags)
{
    return start (juce::StringArray::fromTokens (command.trim(), true), streamFlags);
}

bool ChildProcess::isRunning() const
{
    // The code is an optional, so a program that exited with 0 counts as ended too.
    return process != nullptr && ! process->getExitCode();
}

int ChildProcess::readProcessOutput (void* buffer, int size, bool nowait)
{
    // A negative size would become a huge one in the cast below.
    if (process == nullptr || size <= 0)
        return 0;

    std::span rest (static_cast<char*> (buffer), static_cast<size_t> (size));

    if (nowait)
        return process->read (rest);

    while (! rest.empty())
    {
        process->waitForOutput();
        const auto count = process->read (rest);

        if (count == 0)
            break;

        // A count of -1 only means another round. Cast without the clamp, it would be an offset
        // far beyond the buffer.
        rest = rest.subspan (static_cast<size_t> (std::max (0, count)));
    }

    return size - static_cast<int> (rest.size());
}

juce::String ChildProcess::readAllProcessOutput()
{
    std::string bytes;
    std::array<char, 512> piece;

    // Ends at the first count of 0: 700 bytes arrive as 512, 188 and 0. Decoding waits until all
    // pieces are joined, since a character may straddle two.
    while (const auto count = readProcessOutput (piece.data(), static_cast<int> (piece.size()), false))
        bytes.append (piece.data(), static_cast<size_t> (count));

    if (bytes.starts_with ("\xFF\xFE") || bytes.starts_with ("\xFE\xFF"))
        return juce::String::createStringFromData (bytes.data(), static_cast<int> (bytes.size()));

    return Code::decode (bytes, Code::encodingOf (bytes));
}

int ChildProcess::peekProcessOutput() const
{
    return process != nullptr ? process->bytesAvailable() : 0;
}

int ChildProcess::writeProcessInput (const void* data, int size)
{
    if (process == nullptr || size <= 0)
        return 0;

    return process->write ({ static_cast<const char*> (data), static_cast<size_t> (size) });
}

bool ChildProcess::kill()
{
    if (process != nullptr)
        process->kill();

    return ! isRunning();
}

juce::uint32 ChildProcess::getExitCode() const
{
    // A running program and one that ended with 0 look alike here; `isRunning` tells them apart.
    if (process != nullptr)
        return static_cast<juce::uint32> (process->getExitCode().value_or (0));

    return startFailure.isEmpty() ? 0 : couldNotStart;
}

juce::String ChildProcess::getFailure() const
{
    if (const auto signal = process != nullptr ? process->getFatalSignal() : std::nullopt)
        return program + " was killed by the signal " + *signal + ".";

    return startFailure;
}

int ChildProcess::getProcessId() const
{
    return process != nullptr ? process->getId() : 0;
}

} // namespace ateliq
