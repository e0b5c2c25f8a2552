/*
 * Turns the debugger's log of tagged records into an XML tree of variables. `Parser` goes through
 * the log once, depth first: a scope record sets the scope for what follows, and a text record
 * starts a variable, whose members are read by recursion. The current name, type and value are
 * shared by all levels. Once `isStuck` is set, the loops at every level end, and the tree keeps
 * what was read so far.
 */
#include "engine/debug/Protocol.h"
#include "toolchain/TextEncoding.h"
#include "workbench/variables/VariableTree.h"

#include <array>
#include <vector>

namespace ateliq::Code::VariableTree
{
namespace
{

// Indexed by the number in a scope record. A missing or too large number gives the first entry.
constexpr std::array scopeNames { "Invalid",  "Global",      "Static",      "Argument",   "Local",
                                  "Register", "RegisterSet", "ConstResult", "ThreadLocal" };

constexpr auto unknownValue = "???";

/// Removes every occurrence of `what`, also those that a removal brings together at its place.
void remove (std::string& text, std::string_view what)
{
    // "brumo::brumo::Knob" becomes "Knob". `what` must not be empty, or the search would never
    // end.
    for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at))
        text.erase (at, what.size());
}

juce::String toText (const std::string& bytes)
{
    return decode (bytes, encodingOf (bytes));
}

/// The code of a character literal as lldb writes it.
std::uint8_t characterCode (std::string_view literal)
{
    constexpr std::string_view letters = "nrtvbfae0";
    // The codes are in the order of `letters`. The "0" there has no code written out: it falls on
    // the string's terminating null, which is the right value.
    constexpr char codes[] = "\n\r\t\v\b\f\a\x1b";

    if (literal.starts_with ('\'') || literal.starts_with ('"'))
        literal.remove_prefix (1);

    if (literal.size() < 2 || literal[0] != '\\')
        return literal.empty() ? 0 : static_cast<std::uint8_t> (literal[0]);

    // For '\x41' the number parsed is "41'"; the conversion stops at the quote and gives 65.
    if (literal[1] == 'x')
        return static_cast<std::uint8_t> (std::strtoul (std::string (literal.substr (2)).c_str(), nullptr, 16));

    const auto letter = letters.find (literal[1]);
    // An escape that is not in the list stands for the character itself, as with a backslash or a
    // quote.
    return static_cast<std::uint8_t> (letter != std::string_view::npos ? codes[letter] : literal[1]);
}

/// `this` goes by the name of its class, without the outermost namespace and the " *".
juce::String nameOfThis (const juce::String& type)
{
    // "outer::Gain *" gives "Gain" after the mark, while a type without "::" is kept whole.
    return openMark
           + (type.contains ("::") ? type.fromFirstOccurrenceOf ("::", false, false).dropLastCharacters (2) : type);
}

class Parser
{
public:
    using Variables = std::vector<std::unique_ptr<juce::XmlElement>>;

    explicit Parser (Debug::MemoryIterator records) : log (records) {}

    /// Reads up to that many items as the children of `parent`.
    void readInto (juce::XmlElement& parent, int count, int depth)
    {
        Variables children;
        readItems (children, count, depth);

        // An element finds the end of its children by walking them, so they are put in from the back.
        for (; ! children.empty(); children.pop_back())
            parent.prependChildElement (children.back().release());
    }

private:
    void readItems (Variables& siblings, int count, int depth)
    {
        // Too deep a nesting ends the whole parse, not just this branch.
        isStuck = isStuck || depth > maxDepth;

        // Scope records and skipped ones use up the count just as variables do.
        for (; count > 0 && ! isStuck && log.peek() != '\0'; --count)
        {
            if (log.peek() == Debug::Tag::scope)
                readScope();
            else if (log.peek() == Debug::Tag::text)
                readVariable (siblings, depth);
            else
                skip();
        }
    }

    void readScope()
    {
        const auto index = log.get<std::uint8_t> (Debug::Tag::scope).value_or (0);
        scope = scopeNames[index < scopeNames.size() ? index : 0];
    }

    void readVariable (Variables& siblings, int depth)
    {
        for (auto* text : { &name, &type })
        {
            log.get (*text);
            remove (*text, "brumo::");
        }

        // Settled before any children are read, since reading them overwrites `name` and `type`.
        // The children of a hidden variable take its place among its siblings, and it gets no
        // element itself.
        const bool isHidden = name.empty() || type.starts_with (Debug::hiddenTypeMark);

        auto variable = std::make_unique<juce::XmlElement> ("Variable");
        variable->setAttribute (Attribute::scope, scope);
        variable->setAttribute (Attribute::name, name == "this" ? nameOfThis (toText (type)) : toText (name));
        variable->setAttribute (Attribute::type, toText (type));

        if (name == "this")
            variable->setAttribute (Attribute::value, thisValue);

        // The member count, and the one member's name and type.
        if (Debug::isWrapperType (type))
            for (int i = 0; i < 3; ++i)
                skip();

        // The variable that reaches the limit is still added, with its value if it has one, but no
        // members or further variables are read.
        isStuck = isStuck || ++variablesRead >= maxVariables;

        if (log.peek() != Debug::Tag::childCount)
            readValue (*variable);
        else if (isHidden)
            readItems (siblings, readChildCount(), depth + 1);
        else
            readMembers (*variable, depth + 1);

        if (! isHidden)
            siblings.push_back (std::move (variable));
    }

    int readChildCount()
    {
        return std::min (log.get<std::int32_t> (Debug::Tag::childCount).value_or (0), Debug::maxChildren);
    }

    void readMembers (juce::XmlElement& variable, int depth)
    {
        const int count = readChildCount();

        if (count <= 0)
            return;

        // `this` already carries the open mark and so starts unfolded; other variables with
        // members start with the closed one.
        if (const auto label = variable.getStringAttribute (Attribute::name); label[0] != openMark)
            variable.setAttribute (Attribute::name, closedMark + label);

        readInto (variable, count, depth);
    }

    void readValue (juce::XmlElement& variable)
    {
        // Stays in place if the record cannot be read or is neither a number nor text.
        juce::String text = unknownValue;

        if (log.peek() == Debug::Tag::integer)
        {
            if (const auto number = log.get<std::int32_t> (Debug::Tag::integer))
                text = juce::String (*number);
        }
        else if (log.peek() == Debug::Tag::text)
        {
            log.get (value);
            text = toText (value);

            // A pointer to bytes has an address for its value, not a character.
            if (type.find ("unsigned char") != std::string::npos && type.find_first_of ("*[<") == std::string::npos)
            {
                // The literal 'A' is shown as "65 (41)", in decimal and then in hexadecimal.
                const int code = characterCode (value);
                text = juce::String::formatted ("%d (%02x)", code, code);
                variable.setAttribute (Attribute::type, toText (type) + " (byte)");
            }
        }
        else
        {
            skip();
        }

        variable.setAttribute (Attribute::value, text);
    }

    void skip() { isStuck = isStuck || ! log.skip(); }

    Debug::MemoryIterator log;
    // Stays in force across levels until the next scope record.
    juce::String scope;
    std::string name, type, value; ///< Each keeps its text where the log lacks the record for a new one.
    int variablesRead = 0;
    bool isStuck = false;
};

} // namespace

std::unique_ptr<juce::XmlElement> parse (Debug::MemoryIterator log)
{
    auto root = std::make_unique<juce::XmlElement> ("Variables");
    // The count is as good as unlimited, so the end of the log or `isStuck` ends the reading. The
    // root is returned even if it has no children.
    Parser (log).readInto (*root, std::numeric_limits<int>::max(), 0);
    return root;
}

} // namespace ateliq::Code::VariableTree
