#pragma once

#include "toolchain/Source.h"
#include "workbench/completion/Completion.h"
#include "workbench/completion/LibClang.h"

#include <optional>

namespace ateliq::Code
{

/// libclang's answer to one request.
struct Suggestions
{
    Completions completions;  ///< Sorted, and with their overloads marked.
    juce::String diagnostics; ///< The errors in the source, joined by "; ".
};

/// A source as libclang has parsed it. It is kept between requests, so that its includes are compiled only once.
class TranslationUnit
{
public:
    /// What libclang is told about the language and about where to look for includes.
    static std::vector<std::string> commandLine (const juce::File& projectFolder);

    /// The includes are precompiled during the first parse, which would otherwise be followed by two more as slow.
    static constexpr unsigned parseOptions = CXTranslationUnit_PrecompiledPreamble
                                             | CXTranslationUnit_CreatePreambleOnFirstParse
                                             | CXTranslationUnit_CacheCompletionResults;

    static constexpr unsigned completionOptions =
        CXCodeComplete_IncludeMacros | CXCodeComplete_IncludeCodePatterns | CXCodeComplete_IncludeBriefComments;

    /// What could stand at the caret, going by the document's text as it is now, saved or not.
    /// Gives nothing when libclang is missing or fails; the next request then starts afresh.
    std::optional<Suggestions> complete (const Source&, const juce::File& projectFolder,
                                         const juce::CodeDocument::Position& caret);

private:
    void reload (const Source&, const juce::File& projectFolder);
    void load (const juce::File& projectFolder);
    void clear();
    CXUnsavedFile unsavedFile() const;

    const LibClang* clang = nullptr;
    std::string path, contents;
    LibClang::Owned<CXIndex> index;
    LibClang::Owned<CXTranslationUnit> unit;
};

} // namespace ateliq::Code
