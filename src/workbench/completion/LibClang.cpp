#include "workbench/completion/LibClang.h"

#include "platform/SharedLibrary.h"
#include "platform/SignalHandlers.h"

#include <optional>

namespace ateliq::Code
{
namespace
{

/// The first time that LLVM writes a precompiled header, it takes over fifteen signals for good, SIGSEGV and SIGTERM
/// among them. It does so only once in a process: so have it happen here, by the shortest way there is, and undo it.
void spendSignalHandlers (const platform::SharedLibrary& library)
{
    const platform::ScopedSignalHandlers hostsHandlers;

    if (const auto install = reinterpret_cast<void (*)()> (library.find ("LLVMEnablePrettyStackTrace").address))
        install();
}

std::optional<LibClang> open (platform::SharedLibrary& library)
{
    if (library.open (juce::File (juce::String::fromUTF8 (ATELIQ_LIBCLANG))).failed())
        return {};

    LibClang clang;

#define ATELIQ_RESOLVE(name)                                                                      \
    clang.name = reinterpret_cast<decltype (clang.name)> (library.find ("clang_" #name).address); \
    if (clang.name == nullptr)                                                                    \
        return {};

    ATELIQ_LIBCLANG_FUNCTIONS (ATELIQ_RESOLVE)
#undef ATELIQ_RESOLVE

    spendSignalHandlers (library);
    return clang;
}

} // namespace

const LibClang* LibClang::get()
{
    static platform::SharedLibrary library;
    static const auto clang = open (library);

    return clang ? &*clang : nullptr;
}

LibClang::Owned<CXIndex> LibClang::makeIndex() const
{
    Owned<CXIndex> index { createIndex (0, 0), disposeIndex };

    // Each new index switches on crash recovery, which would catch the faults of every thread in the host.
    toggleCrashRecovery (0);
    return index;
}

std::string LibClang::take (CXString string) const
{
    const auto* characters = getCString (string);
    std::string text = characters != nullptr ? characters : "";
    disposeString (string);
    return text;
}

} // namespace ateliq::Code
