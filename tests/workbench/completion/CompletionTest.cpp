/*
 * Turns made-up declarations into completions and checks the rows of the menu that comes out,
 * without running a parser. Each declaration becomes the chunks that libclang would deliver;
 * rows() then marks overloads, sorts, prunes for the context and builds the menu with the typed
 * filter. The tests cover how a row reads, what is left out, how sections are ordered and
 * narrowed, and when overloads share a row.
 */
#include "workbench/completion/Completion.h"

#include "support/Menus.h"
#include "workbench/completion/CompletionMenu.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

using Context = CompletionContext;
using testing::ElementsAre;

// The defaults describe an ordinary member of a class called Filter, so a case names only what
// matters to it.
struct Declaration
{
    CXCursorKind kind;
    std::string name, type {}, args {}, parent = "Filter";
    unsigned priority = 35;
    std::string info {};
};

/// A completion from chunks like those that libclang gives for the declaration.
Completion declare (const Declaration& d)
{
    // Parentheses are present even for a field or a constant, so it is the cursor's kind that
    // keeps them out of the row: the field gain reads "gain float".
    std::vector<Completion::Chunk> chunks {
        { d.type, CXCompletionChunk_ResultType },  { d.name, CXCompletionChunk_TypedText },
        { "<", CXCompletionChunk_LeftAngle },      { "(", CXCompletionChunk_LeftParen },
        { d.args, CXCompletionChunk_Placeholder }, { ")", CXCompletionChunk_RightParen },
        { d.info, CXCompletionChunk_Informative }
    };

    Completion completion;
    completion.set (d.kind, d.parent, std::move (chunks));
    completion.availability = CXAvailability_Available;
    completion.priority = d.priority;
    return completion;
}

std::vector<std::string> rows (const std::vector<Declaration>& declarations, Context context = Context::typed,
                               const juce::String& filterText = {})
{
    Completions completions;
    std::transform (declarations.begin(), declarations.end(), std::back_inserter (completions), declare);
    markOverloads (completions);
    // A stable sort keeps completions that compare equal in the order of the list, which makes the
    // expected rows certain.
    std::stable_sort (completions.begin(), completions.end());

    return test::rowsOf (completionMenu (prune (completions, context), filterText, {}, {}, context));
}

TEST (Completion, EachKindHasItsRow)
{
    const std::string longType (50, 'T');

    // "get() > " takes 8 characters, so 42 of the type's 50 bring the row to 50 before the dots,
    // whereas the operator's row keeps the long type whole. A constant goes without its type.
    // "operators" only begins like an operator and is treated as a plain name, and "operator new"
    // reads like a function.
    const std::pair<Declaration, std::string> cases[] = {
        { { CXCursor_FieldDecl, "gain", "float" }, "gain float" },
        { { CXCursor_EnumConstantDecl, "low", "Mode" }, "low" },
        { { CXCursor_CXXMethod, "set", "void", "float f" }, "set(float f) > void" },
        { { CXCursor_CXXMethod, "get", longType }, "get() > " + longType.substr (0, 42) + "..." },
        { { CXCursor_CXXMethod, "operator+=", longType, "int" }, "+= (int) > " + longType },
        { { CXCursor_CXXMethod, "operator()", "float", "int" }, "(int) > float" },
        { { CXCursor_CXXMethod, "operator new", "void *", "size_t" }, "new(size_t) > void *" },
        { { CXCursor_ConversionFunction, "operator bool" }, "bool <<" },
        { { CXCursor_CXXMethod, "operators", "int" }, "operators() > int" },
    };

    for (const auto& [declaration, row] : cases)
        EXPECT_THAT (rows ({ declaration }), ElementsAre (row));
}

TEST (Completion, NoiseIsNeverShown)
{
    // Should any of these survive the pruning, its row would replace the message that stands for
    // an empty list.
    EXPECT_THAT (rows ({ { CXCursor_Constructor, "Filter" },
                         { CXCursor_Destructor, "~Filter" },
                         { CXCursor_TypedefDecl, "Sample" },
                         { CXCursor_MacroDefinition, "PI" },
                         { CXCursor_FieldDecl, "_state" },
                         { CXCursor_FunctionDecl, "sin", "double", "", "" },
                         { CXCursor_FunctionDecl, "sort", "void", "", "std" },
                         { CXCursor_ClassDecl, "list", "", "", "std::__cxx11::list" },
                         { CXCursor_FunctionDecl, "Dial", "Control", "", "brumo" } }),
                 ElementsAre ("No suggestions."));
}

TEST (Completion, InlineNamespacesAreShortened)
{
    // These are the inline namespaces of libc++ and libstdc++, which nobody writes in code.
    for (const std::string prefix : { "std::__1::", "std::__cxx11::" })
    {
        const auto size = declare (
            { .kind = CXCursor_CXXMethod, .name = "size", .parent = prefix + "list", .info = prefix + "base::" });
        // The parent keeps its "std::", while the informative text loses the whole prefix.
        EXPECT_EQ (size.parent, "std::list");
        EXPECT_EQ (size.info, "base::");
    }
}

TEST (Completion, SectionsComeInOrderAndNarrowToWhatIsTyped)
{
    // The list starts with the constant to show that sections have an order of their own. Among
    // the functions, b() comes before a() because a() is const, although the names alone would put
    // them the other way round.
    const std::vector<Declaration> members { { CXCursor_EnumConstantDecl, "band" },
                                             { .kind = CXCursor_CXXMethod, .name = "a", .info = " const" },
                                             { CXCursor_CXXMethod, "b" },
                                             { CXCursor_FieldDecl, "z", "int" } };

    EXPECT_THAT (rows (members), ElementsAre ("VARIABLES", "z int", "FUNCTIONS", "b()", "a()", "CONSTANTS", "band"));
    EXPECT_THAT (rows (members, Context::typed, "b"), ElementsAre ("FUNCTIONS", "b()", "CONSTANTS", "band"));
    // With one row left, the heading goes too.
    EXPECT_THAT (rows (members, Context::typed, "ba"), ElementsAre ("band"));

    // A list of nothing but constants is not narrowed: "l" leaves "high" in place, so all the
    // values of an enum stay in view.
    EXPECT_THAT (
        rows ({ { CXCursor_EnumConstantDecl, "low" }, { CXCursor_EnumConstantDecl, "high" } }, Context::typed, "l"),
        ElementsAre ("CONSTANTS", "high", "low"));
}

TEST (Completion, OverloadsShareARowUntilTheArgumentList)
{
    const std::vector<Declaration> functions { { CXCursor_FunctionDecl, "clip", "", "long", "" },
                                               { CXCursor_CXXMethod, "clip", "", "float" },
                                               { CXCursor_CXXMethod, "clip", "", "int" },
                                               { CXCursor_CXXMethod, "clip", "", "char", "Base", 37 },
                                               { CXCursor_CXXMethod, "clipAll", "", "Block", "Base", 37 } };

    EXPECT_THAT (rows (functions), ElementsAre ("FUNCTIONS", "clip(...)", "clipAll(Block)"));
    // Only the two overloads of Filter remain in the argument list. The free function is no
    // member, and by the rules of C++ a clip() in Filter hides the one in Base. Nothing in Filter
    // hides clipAll(), so it stays.
    EXPECT_THAT (rows (functions, Context::arguments, "clip"),
                 ElementsAre ("clip(float)", "clip(int)", "clipAll(Block)"));
}

} // namespace
} // namespace ateliq::Code
