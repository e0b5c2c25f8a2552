/*
 * Classifies a source by scanning its raw text for a class declaration whose first base is one of
 * the wanted ones. The four public functions differ only in the scopes and the base name that they
 * hand to declaresClass, which finds each candidate keyword and lets derivesFrom read on from
 * there with a Reader of its own.
 */
#include "toolchain/SourceKind.h"

#include <algorithm>
#include <initializer_list>

namespace ateliq::Code
{
namespace
{

using Words = std::initializer_list<std::string_view>;

bool isSpace (char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isWordCharacter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Reads forwards through a text. A regular expression would be shorter, but the standard library's overflow the
/// stack on a long run of characters. Each operation says whether it got any further.
struct Reader
{
    bool skipAll (bool (*belongs) (char))
    {
        const auto count = static_cast<size_t> (std::find_if_not (rest.begin(), rest.end(), belongs) - rest.begin());
        rest.remove_prefix (count);
        return count > 0;
    }

    bool skipOneOf (Words words)
    {
        // The first word in the list that matches is taken, even if a later one is longer, so the
        // order of a list matters.
        const auto found =
            std::find_if (words.begin(), words.end(), [&] (auto word) { return rest.starts_with (word); });

        if (found != words.end())
            rest.remove_prefix (found->size());

        return found != words.end();
    }

    std::string_view rest;
};

/// For the text that follows the word "class" or "struct".
bool derivesFrom (Reader reader, Words scopes, std::string_view base)
{
    if (! reader.skipAll (isSpace) || ! reader.skipAll (isWordCharacter))
        return false;

    reader.skipAll (isSpace);

    if (! reader.skipOneOf ({ ":" }))
        return false;

    reader.skipAll (isSpace);
    // The access word is optional, so the result is ignored. "private" is not skipped and then
    // fails to match a scope or base.
    reader.skipOneOf ({ "public", "protected" });
    reader.skipAll (isSpace);

    // The last test refuses longer names: "Effect" matches, "EffectChain" does not.
    return reader.skipOneOf (scopes) && reader.skipOneOf ({ base }) && ! reader.skipAll (isWordCharacter);
}

bool declaresClass (std::string_view text, Words scopes, std::string_view base)
{
    // The character before the keyword rules out words such as "subclass", and the space that
    // derivesFrom demands rules out "classes".
    for (const std::string_view keyword : { "struct", "class" })
        for (auto at = text.find (keyword); at != std::string_view::npos; at = text.find (keyword, at + 1))
            if ((at == 0 || ! isWordCharacter (text[at - 1]))
                && derivesFrom ({ text.substr (at + keyword.size()) }, scopes, base))
                return true;

    return false;
}

// The empty scope matches anything, so it must stay last; placed first, it would hide "Stereo::"
// and make "Stereo::Effect" fail.
const Words dialectScopes { "Stereo::", "Mono::", "" };
const Words cppScopes { "DSP::", "MiniPlugin::" };

} // namespace

bool isBEffect (std::string_view text)
{
    return declaresClass (text, dialectScopes, "Effect");
}

bool isBSynth (std::string_view text)
{
    return declaresClass (text, dialectScopes, "Synth");
}

bool isCEffect (std::string_view text)
{
    return declaresClass (text, cppScopes, "Effect");
}

bool isCSynth (std::string_view text)
{
    return declaresClass (text, cppScopes, "Synth");
}

} // namespace ateliq::Code
