/*
 * Keeps one source parsed by libclang and asks it for completions at a caret. Each request first
 * brings the unit up to date through `reload`, which parses from scratch when there is no unit for
 * this path and otherwise reparses with the new text. The answer is then copied into our own types
 * before libclang's results are disposed of. `path` and `contents` back the buffer that each of
 * these calls is given, so they must be set before it and stay unchanged until it returns.
 */
#include "workbench/completion/TranslationUnit.h"

#include "toolchain/ProjectsFolder.h"

#include <algorithm>
#include <iostream>
#include <span>

namespace ateliq::Code
{
namespace
{

/// libclang's number for complaints about characters and the preprocessor. Only the fatal ones stop completion.
constexpr unsigned lexicalCategory = 1;

Completion readCompletion (const LibClang& clang, const CXCompletionResult& result)
{
    const auto string = result.CompletionString;
    std::vector<Completion::Chunk> chunks (clang.getNumCompletionChunks (string));

    for (unsigned i = 0; i < chunks.size(); ++i)
        chunks[i] = { clang.take (clang.getCompletionChunkText (string, i)), clang.getCompletionChunkKind (string, i) };

    Completion completion;
    // `set` has to come before the next two assignments, because it resets the whole completion,
    // and with it availability and priority.
    completion.set (result.CursorKind, clang.take (clang.getCompletionParent (string, nullptr)), std::move (chunks));
    completion.availability = clang.getCompletionAvailability (string);
    completion.priority = clang.getCompletionPriority (string);
    return completion;
}

Completions readCompletions (const LibClang& clang, const CXCodeCompleteResults& results)
{
    Completions completions;
    completions.reserve (results.NumResults);

    for (const auto& result : std::span (results.Results, results.NumResults))
        completions.push_back (readCompletion (clang, result));

    // Marking comes before sorting, so the first of a name is the first in libclang's order. The
    // flags are part of each completion and move with it.
    markOverloads (completions);
    std::sort (completions.begin(), completions.end());
    return completions;
}

juce::String readDiagnostics (const LibClang& clang, CXCodeCompleteResults& results)
{
    juce::StringArray errors;

    for (unsigned i = 0; i < clang.codeCompleteGetNumDiagnostics (&results); ++i)
    {
        const LibClang::Owned<CXDiagnostic> diagnostic { clang.codeCompleteGetDiagnostic (&results, i),
                                                         clang.disposeDiagnostic };
        const auto isLexical = clang.getDiagnosticCategory (diagnostic.get()) == lexicalCategory;

        // Severities rise from warning to error to fatal. An ordinary lexical error is therefore
        // skipped, while a header that cannot be found, which is fatal, is reported.
        if (clang.getDiagnosticSeverity (diagnostic.get()) >= (isLexical ? CXDiagnostic_Fatal : CXDiagnostic_Error))
            errors.add (clang.take (clang.getDiagnosticSpelling (diagnostic.get())));
    }

    errors.removeEmptyStrings();
    return errors.joinIntoString ("; ");
}

} // namespace

std::vector<std::string> TranslationUnit::commandLine (const juce::File& projectFolder)
{
    const auto include = [] (const juce::File& folder) { return "-I" + folder.getFullPathName().toStdString(); };

    // The project's folder is named, and not ".": the working directory is the host's.
    return { "clang++",
             "-std=c++17",
             "-cc1",
             "-xc++",
             "-O0",
             include (projectFolder),
             include (GetProjectFolder().getChildFile ("include")),
             "-fexceptions",
             "-I/usr/include",
             "-isysroot/" };
}

std::optional<Suggestions> TranslationUnit::complete (const Source& source, const juce::File& projectFolder,
                                                      const juce::CodeDocument::Position& caret)
{
    reload (source, projectFolder);

    if (unit == nullptr)
        return {};

    // libclang counts lines and columns from 1, and columns in bytes.
    const auto line = static_cast<unsigned> (caret.getLineNumber()) + 1;
    // The text before the caret is measured in UTF-8: after "é." the caret's index is 2, but the
    // text takes 3 bytes, so the column is 4.
    const auto column =
        static_cast<unsigned> (caret.getLineText().substring (0, caret.getIndexInLine()).getNumBytesAsUTF8()) + 1;

    auto file = unsavedFile();
    // The owner disposes of the results on return, which is why the readers below copy each string
    // out with `take`.
    const LibClang::Owned<CXCodeCompleteResults*> results { clang->codeCompleteAt (unit.get(), path.c_str(), line,
                                                                                   column, &file, 1, completionOptions),
                                                            clang->disposeCodeCompleteResults };

    if (results == nullptr)
        return {};

    return Suggestions { readCompletions (*clang, *results), readDiagnostics (*clang, *results) };
}

void TranslationUnit::reload (const Source& source, const juce::File& projectFolder)
{
    // A unit belongs to the path it was parsed from, so another file needs a new one.
    if (const auto newPath = source.file.getFullPathName().toStdString(); newPath != path)
    {
        clear();
        path = newPath;
    }

    // This must precede both the load and the reparse, since `unsavedFile` points into `contents`.
    contents = source.document.getAllContent().toStdString();

    if (unit == nullptr)
        return load (projectFolder);

    auto file = unsavedFile();

    // After a failed reparse libclang allows nothing but disposal of the unit. Clearing it makes
    // this request give nothing and the next one load again. A reparse keeps the arguments of the
    // first parse, so `projectFolder` has no effect here.
    if (clang->reparseTranslationUnit (unit.get(), 1, &file, clang->defaultReparseOptions (unit.get())) != 0)
        clear();
}

// Expects `unit` to be null, as the index is replaced here and a unit must not outlive the index
// it was made in.
void TranslationUnit::load (const juce::File& projectFolder)
{
    clang = LibClang::get();

    if (clang != nullptr)
    {
        const auto arguments = commandLine (projectFolder);
        // These pointers refer to the strings in `arguments`, which must therefore live until the
        // parse returns.
        std::vector<const char*> argv;
        argv.reserve (arguments.size());

        for (const auto& argument : arguments)
            argv.push_back (argument.c_str());

        auto file = unsavedFile();
        index = clang->makeIndex();
        unit = { clang->parseTranslationUnit (index.get(), path.c_str(), argv.data(), static_cast<int> (argv.size()),
                                              &file, 1, parseOptions),
                 clang->disposeTranslationUnit };
    }

    // Reached with a null unit both when the library is missing and when the parse fails.
    if (unit == nullptr)
        std::cout << "Unable to parse translation unit." << std::endl;
}

void TranslationUnit::clear()
{
    // The unit goes first because it was created in the index.
    unit.reset();
    index.reset();
}

CXUnsavedFile TranslationUnit::unsavedFile() const
{
    // Nothing is copied: the result points into `path` and `contents`, and is of no use once
    // either changes. The length is in bytes.
    return { path.c_str(), contents.data(), contents.size() };
}

} // namespace ateliq::Code
