/*
 * Turns the pieces of a libclang completion string into a name, a type, an argument list and a
 * remark, and decides which completions the popup may show. `set` fills one completion,
 * `markOverloads` flags the names that occur more than once, and `prune` uses those flags to copy
 * out what suits a context. The last two rest on `isListed`, so a completion that is unavailable,
 * ignored or without a section header neither counts as an overload nor gets into the result.
 */
#include "workbench/completion/Completion.h"

#include "toolchain/Word.h"

#include <string_view>
#include <tuple>
#include <unordered_map>

namespace ateliq::Code
{
namespace
{

/// Puts `replacement` in place of a leading "std::" with the C++ library's inline namespace.
std::string shortenInlineNamespace (const std::string& text, const std::string& replacement)
{
    // The prefix must match with its closing "::", so "std::__1::vector<int>" becomes
    // "std::vector<int>" for a scope, and "vector<int>" where the replacement is empty.
    for (const std::string_view prefix : { "std::__1::", "std::__cxx11::" })
        if (text.starts_with (prefix))
            return replacement + text.substr (prefix.size());

    return text;
}

/// Files "operator+" as the operator "+", and "operator bool" as "bool".
void refileOperator (Completion& function)
{
    constexpr std::string_view keyword = "operator";
    auto& name = function.name;

    // A word character after the keyword means an ordinary identifier such as `operatorCount`,
    // which stays a function.
    if (! name.starts_with (keyword) || isWordCharacter (static_cast<unsigned char> (name[keyword.size()])))
        return;

    // Nine characters go from "operator bool", with its space, and eight from "operator+".
    name.erase (0, keyword.size() + (name[keyword.size()] == ' ' ? 1 : 0));
    function.kind = CXCursor_UnaryOperator;
}

bool isListed (const Completion& completion)
{
    // Constructors, destructors and macros have no header; leaving them out here keeps a null
    // title from reaching `completionMenu`.
    return completion.isAvailable() && Completion::getHeader (completion.getCategory()) != nullptr
           && ! completion.isIgnored();
}

void hideWeakerOverloads (Completions& completions)
{
    // The keys view the names inside `completions`, so no element may be moved or renamed while
    // the map is in use.
    std::unordered_map<std::string_view, unsigned> bestPriorities;

    for (const auto& completion : completions)
    {
        // `try_emplace` leaves an earlier entry alone, so priorities 36, 34 and 34 for one name
        // settle on 34, and the second pass hides just the 36.
        auto& best = bestPriorities.try_emplace (completion.name, completion.priority).first->second;
        best = std::min (best, completion.priority);
    }

    for (auto& completion : completions)
        if (completion.priority > bestPriorities[completion.name])
            completion.flags |= Completion::hidden;
}

} // namespace

Completion::Category Completion::getKind (CXCursorKind kind)
{
    switch (kind)
    {
        case CXCursor_FieldDecl:
        case CXCursor_VarDecl:
        case CXCursor_ParmDecl: return Category::variable;

        case CXCursor_FunctionDecl:
        case CXCursor_CXXMethod:
        case CXCursor_ConversionFunction:
        case CXCursor_FunctionTemplate: return Category::function;

        case CXCursor_UnaryOperator:
        case CXCursor_BinaryOperator:
        case CXCursor_CompoundAssignOperator: return Category::operatorFunction;

        case CXCursor_Constructor: return Category::constructor;
        case CXCursor_Destructor: return Category::destructor;

        case CXCursor_EnumConstantDecl:
        case CXCursor_TemplateTypeParameter: return Category::constant;

        case CXCursor_StructDecl:
        case CXCursor_UnionDecl:
        case CXCursor_ClassDecl:
        case CXCursor_EnumDecl: return Category::type;

        default:
            // A completion whose kind was not set is `CXCursor_NotImplemented`, which lies in the
            // invalid range.
            return kind >= CXCursor_FirstInvalid && kind <= CXCursor_LastInvalid ? Category::invalid : Category::other;
    }
}

const char* Completion::getHeader (Category category)
{
    switch (category)
    {
        case Category::variable: return "VARIABLES";
        case Category::function: return "FUNCTIONS";
        case Category::operatorFunction: return "OPERATORS";
        case Category::constant: return "CONSTANTS";
        case Category::type: return "TYPES";
        default: return nullptr;
    }
}

// The assignment also resets availability, priority and flags, so a caller must fill in the first
// two afterwards. The chunks "float", "mix", "(", "float a", ", ", "float b", ")" give the type
// "float", the name "mix" and the args "float a, float b".
void Completion::set (CXCursorKind newKind, const std::string& scope, std::vector<Chunk> signature)
{
    *this = { .kind = newKind, .parent = shortenInlineNamespace (scope, "std::"), .chunks = std::move (signature) };
    int depth = 0;

    for (const auto& chunk : chunks)
    {
        switch (chunk.kind)
        {
            case CXCompletionChunk_TypedText: name = chunk.text; break;
            case CXCompletionChunk_ResultType: type = chunk.text; break;
            case CXCompletionChunk_LeftParen: ++depth; break;
            case CXCompletionChunk_RightParen: --depth; break;

            case CXCompletionChunk_Text:
            case CXCompletionChunk_Informative: info = shortenInlineNamespace (chunk.text, ""); break;

            default:
                if (depth != 0)
                    args += chunk.text;
        }
    }

    if (getCategory() == Category::function)
        refileOperator (*this);
}

bool Completion::isIgnored() const
{
    const auto contains = [] (const std::string& text, const std::string& part)
    { return text.find (part) != std::string::npos; };

    // A scope that contains "::" and the name, as "juce::String" does for `String`, marks a
    // class's own name listed among its members. "std" is compared whole, so members of
    // `std::vector` do not fail that test.
    return parent.empty() || parent == "std" || name.starts_with ('_') || contains (parent, "::" + name)
           || (parent == "brumo" && contains (type, "Control"));
}

bool Completion::operator<(const Completion& other) const
{
    // An empty `info` sorts before any text, so within a category the entries without a remark
    // come first.
    return std::forward_as_tuple (getCategory(), info, name)
           < std::forward_as_tuple (other.getCategory(), other.info, other.name);
}

void markOverloads (Completions& completions)
{
    std::unordered_map<std::string_view, Completion*> firstOfName;

    for (auto& completion : completions)
    {
        // Were the C library's `abs` the first of its name, no `abs` of ours would be listed.
        if (! isListed (completion))
            continue;

        // Of three overloads the first gets `hasLaterOverloads` and the other two
        // `isLaterOverload`. A name that occurs once keeps its flags at 0, which `signature` reads
        // as leave to show the arguments.
        if (const auto [first, isNew] = firstOfName.try_emplace (completion.name, &completion); ! isNew)
        {
            first->second->flags |= Completion::hasLaterOverloads;
            completion.flags |= Completion::isLaterOverload;
        }
    }
}

Completions prune (const Completions& completions, CompletionContext context)
{
    const auto forArguments = context == CompletionContext::arguments;
    Completions shown;

    for (const auto& completion : completions)
        if (isListed (completion) && (forArguments || (completion.flags & Completion::isLaterOverload) == 0))
            shown.push_back (completion);

    // Works on the filtered copy, so that an overload which is not listed cannot hide the listed
    // ones by having a better priority.
    if (forArguments)
        hideWeakerOverloads (shown);

    return shown;
}

} // namespace ateliq::Code
