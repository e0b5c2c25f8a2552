/*
 * Times the editor's code completion against the same requests made straight to libclang.
 * OpenSource sets up a project, an editor and a caret; BareLibClang copies the path, text,
 * arguments and caret out of it when constructed, so it has to be made once those are in place.
 * Both then offer a request() for the benchmarks to time. The last benchmark leaves the editor out
 * and checks how the marking of overloads grows with the number of results.
 */
#include "Figures.h"

#include "support/Wait.h"
#include "toolchain/ProjectsFolder.h"
#include "workbench/completion/TranslationUnit.h"
#include "workbench/editor/Editor.h"

namespace ateliq::Code
{
namespace
{

// Odd, so that the median is a true middle value: index 10 of 21, with ten on either side.
constexpr int repeats = 21;

/// The dialect's MyEffect in an editor, with the caret at the start of a statement, where the most can be suggested.
struct OpenSource
{
    explicit OpenSource (const juce::String& includes = {})
    {
        // The includes go in before the caret is placed, because they shift the index at which
        // "out = " is found.
        source.document.insertText (0, includes);
        source.save();
        editor.setSize (640, 400);
        editor.getTextArea().moveCaretTo ({ source.document, source.document.getAllContent().indexOf ("out = ") },
                                          false);
    }

    /// From the key to the open popup.
    void request() { editor.keyPressed ({ juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' ' }); }

    // Members are initialised from top to bottom, and each needs those above: the folder call
    // precedes the project, `source` refers into the project, and the editor takes both.
    juce::File unpacked = GetProjectFolder();
    Project project { IPlugin::Type::effect };
    Source& source = project.sourcesInUse().back();
    Editor editor { source, project, nullptr };
};

/// The same parsing and completing, and nothing else.
class BareLibClang
{
public:
    explicit BareLibClang (const OpenSource& open)
        : path (open.source.file.getFullPathName().toStdString()),
          text (open.source.document.getAllContent().toStdString()),
          arguments (TranslationUnit::commandLine (open.project.folder)),
          caret (open.editor.getCaretPos())
    {
    }

    // The first call parses the whole unit and later ones reparse it, so one slow sample falls
    // among the repeats, where the median hardly feels it.
    void request()
    {
        // Borrows the members' memory and copies nothing. libclang reads this text in place of the
        // file on disk.
        CXUnsavedFile file { path.c_str(), text.data(), text.size() };

        if (unit == nullptr)
            parse (file);
        else
            clang.reparseTranslationUnit (unit.get(), 1, &file, clang.defaultReparseOptions (unit.get()));

        clang.disposeCodeCompleteResults (clang.codeCompleteAt (
            unit.get(), path.c_str(), static_cast<unsigned> (caret.getLineNumber()) + 1,
            static_cast<unsigned> (caret.getIndexInLine()) + 1, &file, 1, TranslationUnit::completionOptions));
    }

private:
    void parse (CXUnsavedFile& file)
    {
        // Holds pointers into the strings of `arguments`, which must stay unchanged until the
        // parse is done.
        std::vector<const char*> argv;

        for (const auto& argument : arguments)
            argv.push_back (argument.c_str());

        unit = { clang.parseTranslationUnit (index.get(), path.c_str(), argv.data(), static_cast<int> (argv.size()),
                                             &file, 1, TranslationUnit::parseOptions),
                 clang.disposeTranslationUnit };
    }

    const std::string path, text;
    const std::vector<std::string> arguments;
    const juce::CodeDocument::Position caret;

    // First of the three, because the initialiser of `index` calls through it.
    const LibClang& clang = *LibClang::get();
    LibClang::Owned<CXIndex> index = clang.makeIndex();
    // Declared after the index and so destroyed before it: libclang wants an index to outlive its
    // units.
    LibClang::Owned<CXTranslationUnit> unit;
};

double millisecondsToMark (size_t count)
{
    Completions completions;

    // Halving the counter gives each name twice: 0 and 1 both become function0, so 2000 results
    // hold 1000 pairs of overloads.
    for (size_t i = 0; i < count; ++i)
        completions.push_back ({ .kind = CXCursor_CXXMethod,
                                 .availability = CXAvailability_Available,
                                 .parent = "Filter",
                                 .name = "function" + std::to_string (i / 2) });

    return bench::medianMilliseconds (repeats, [&] { markOverloads (completions); });
}

} // namespace

// This one comes first, so that it pays for opening libclang.
ATELIQ_BENCHMARK (firstCompletion)
{
    OpenSource open;
    const auto ours = bench::milliseconds ([&] { open.request(); });

    // Made only after our own request has been timed, since its members call LibClang::get() and
    // would otherwise pay for the opening.
    BareLibClang bare (open);
    bench::report ({ "First completion on MyEffect.k, with the opening of libclang", ours, 400, "ms",
                     "libclang, once open", bench::milliseconds ([&] { bare.request(); }) });
}

ATELIQ_BENCHMARK (repeatedCompletion)
{
    for (const auto& [what, includes] :
         { std::pair { "", "" }, { " with <cmath> and <vector>", "#include <cmath>\n#include <vector>\n" } })
    {
        OpenSource open (includes);
        BareLibClang bare (open);

        const auto baseline = bench::medianMilliseconds (repeats, [&] { bare.request(); });
        const auto ours = bench::medianMilliseconds (repeats, [&] { open.request(); });

        // A baseline of 50 ms allows us 70: a fifth more, and 10 ms on top.
        bench::report ({ std::string ("Repeated completion on MyEffect.k") + what, ours, 1.2 * baseline + 10, "ms",
                         "libclang", baseline });
    }

    test::deliverMessages();
}

ATELIQ_BENCHMARK (markingOverloads)
{
    // Ten times the results would take a quadratic search a hundred times as long.
    const auto baseline = millisecondsToMark (2000);
    // A linear search takes about 10 times the baseline and a quadratic one about 100, so a limit
    // of 30 tells them apart and leaves room for noise.
    bench::report ({ "Marking overloads among 20000 results", millisecondsToMark (20000), 30 * baseline, "ms",
                     "2000 results", baseline });
}

} // namespace ateliq::Code
