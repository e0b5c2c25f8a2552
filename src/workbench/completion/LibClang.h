#pragma once

#include <clang-c/Index.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

/// The functions that we call, without their prefix "clang_".
#define ATELIQ_LIBCLANG_FUNCTIONS(X)  \
    X (codeCompleteAt)                \
    X (codeCompleteGetDiagnostic)     \
    X (codeCompleteGetNumDiagnostics) \
    X (createIndex)                   \
    X (defaultReparseOptions)         \
    X (disposeCodeCompleteResults)    \
    X (disposeDiagnostic)             \
    X (disposeIndex)                  \
    X (disposeString)                 \
    X (disposeTranslationUnit)        \
    X (getCompletionAvailability)     \
    X (getCompletionChunkKind)        \
    X (getCompletionChunkText)        \
    X (getCompletionParent)           \
    X (getCompletionPriority)         \
    X (getCString)                    \
    X (getDiagnosticCategory)         \
    X (getDiagnosticSeverity)         \
    X (getDiagnosticSpelling)         \
    X (getNumCompletionChunks)        \
    X (parseTranslationUnit)          \
    X (reparseTranslationUnit)        \
    X (toggleCrashRecovery)

namespace ateliq::Code
{

/// libclang, opened when it is first needed and not linked: it is 100 MB that a host should not have to load to scan
/// its plug-ins, and all but completion works without it. It leaves the host's signal handlers as they are.
struct LibClang
{
    /// A handle with the function that disposes of it.
    template <typename Handle>
    using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, std::function<void (Handle)>>;

    /// Null if the library is not installed.
    static const LibClang* get();

    /// An index that prints no diagnostics. Use this, and not `createIndex`.
    Owned<CXIndex> makeIndex() const;

    /// The string's text, or none for a null string. Disposes of the string.
    std::string take (CXString) const;

#define ATELIQ_DECLARE(name) decltype (&clang_##name) name = nullptr;
    ATELIQ_LIBCLANG_FUNCTIONS (ATELIQ_DECLARE)
#undef ATELIQ_DECLARE
};

} // namespace ateliq::Code
