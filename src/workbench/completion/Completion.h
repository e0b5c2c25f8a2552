#pragma once

#include <clang-c/Index.h>
#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace ateliq::Code
{

/// Why completions are listed. Only the argument list differs from the others.
enum class CompletionContext { requested = 0, typed = 1, arguments = 3 };

/// One thing that libclang suggests at the caret.
struct Completion
{
    /// In the order in which they are listed.
    enum class Category {
        other = -1,
        variable = 1,
        function = 2,
        operatorFunction = 3,
        constructor = 4,
        destructor = 5,
        constant = 6,
        type = 7,
        invalid = 9
    };

    enum Flags : unsigned { hasLaterOverloads = 1, isLaterOverload = 2, hidden = 4 };

    /// A piece of the signature.
    struct Chunk
    {
        std::string text;
        CXCompletionChunkKind kind;
    };

    /// Starts afresh from the scope and the signature as libclang gives them, and works out the other texts.
    void set (CXCursorKind, const std::string& scope, std::vector<Chunk> signature);

    static Category getKind (CXCursorKind);
    Category getCategory() const { return getKind (kind); }

    /// The title of the category's section in the popup, or null for one that is never shown.
    static const char* getHeader (Category);

    /// Whether code at the caret may use it, if only with a warning.
    bool isAvailable() const { return availability < CXAvailability_NotAvailable; }

    /// Whether it is noise to the author of an effect: a global, the C++ library's, or a detail of an implementation.
    bool isIgnored() const;

    /// By category, then by `info`, then by name.
    bool operator<(const Completion&) const;

    /// Its row in the popup: its name, and its signature or its type.
    juce::AttributedString text (const juce::Font&, CompletionContext) const;

    CXCursorKind kind = CXCursor_NotImplemented;
    CXAvailabilityKind availability = CXAvailability_NotAvailable;
    unsigned priority = 0; ///< Smaller is better.
    std::string parent;    ///< The scope that declares it.
    std::string type;      ///< Of the variable, or of the function's result.
    std::string info;      ///< A remark: the base class that it comes from, or " const".
    std::string name;      ///< An operator's is without the word "operator".
    std::string args;      ///< What stands between the parentheses.
    std::vector<Chunk> chunks;
    unsigned flags = 0;
};

using Completions = std::vector<Completion>;

/// Among the completions that can be shown, flags the first of each name that has several, and the later ones.
void markOverloads (Completions&);

/// The completions that are worth showing: one of each name, or for the argument list every overload, with those
/// hidden that libclang ranks below the best.
Completions prune (const Completions&, CompletionContext);

} // namespace ateliq::Code
