#include "engine/SavedState.h"

#include "engine/ReadNumber.h"
#include "engine/Records.h"
#include "platform/Utf8.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <charconv>
#include <cmath>

namespace ateliq
{
namespace
{

constexpr auto tag = "MYPLUGINSETTINGS";
constexpr auto widthAttribute = "uiWidth";
constexpr auto heightAttribute = "uiHeight";
constexpr auto nameAttribute = "plugin";

// No cleaned name has a full stop in it, so what is marked with one cannot be taken for another control's attribute.
constexpr auto mark = '.';
constexpr auto parametersAttribute = "_.parameters";
constexpr auto controlsAttribute = "_.controls";

// Which no attribute can be, as a name may not begin with it.
constexpr auto unnamed = "-";

bool isOurOwn (const juce::String& attribute)
{
    return attribute == widthAttribute || attribute == heightAttribute || attribute == nameAttribute
           || attribute == parametersAttribute || attribute == controlsAttribute;
}

/// In braces, because an older reader takes the number that an attribute begins with for a control's value.
juce::String listOf (const juce::StringArray& items)
{
    return "{" + items.joinIntoString (" ") + "}";
}

/// The items between the braces, or nothing if the text is not in braces.
std::optional<juce::StringArray> itemsOf (const juce::String& text)
{
    if (! text.startsWithChar ('{') || ! text.endsWithChar ('}'))
        return {};

    return juce::StringArray::fromTokens (text.substring (1, text.length() - 1), false);
}

/// The zeros at the end are left out.
juce::String listOf (std::vector<float> values)
{
    while (! values.empty() && values.back() == 0.0f)
        values.pop_back();

    juce::StringArray texts;

    for (const auto value : values)
    {
        std::array<char, 32> text {};
        texts.add (juce::String (text.data(), std::to_chars (text.begin(), text.end(), value).ptr - text.begin()));
    }

    return listOf (texts);
}

juce::String listOf (const std::vector<juce::String>& attributes)
{
    juce::StringArray texts;

    for (const auto& attribute : attributes)
        texts.add (attribute.isEmpty() ? juce::String (unnamed) : attribute);

    return listOf (texts);
}

/// Nothing, unless every item is a whole number.
std::optional<std::vector<float>> readValues (const juce::String& text)
{
    const auto items = itemsOf (text);

    if (! items)
        return {};

    std::vector<float> values;

    for (const auto& item : *items)
    {
        const auto value = readNumber<float> (item, NumberExtent::whole);

        if (! value || ! std::isfinite (*value))
            return {};

        values.push_back (forHost (*value));
    }

    return values;
}

/// Nothing, unless every item is an attribute that a control could have.
std::optional<std::vector<juce::String>> readAttributes (const juce::String& text)
{
    const auto items = itemsOf (text);

    if (! items)
        return {};

    std::vector<juce::String> attributes;

    for (const auto& item : *items)
    {
        if (item != unnamed && (isOurOwn (item) || ! juce::XmlElement::isValidXmlName (item)))
            return {};

        attributes.push_back (item == unnamed ? juce::String() : item);
    }

    return attributes;
}

std::optional<int> readSize (const juce::XmlElement& xml, const char* attribute)
{
    const auto size = readNumber<int> (xml.getStringAttribute (attribute));
    return size > 0 ? size : std::nullopt;
}

/// JUCE's parser trusts its text. It reads past the end of one that is cut short or is not UTF-8, and what is nested
/// or declared can keep it busy for ever. A state of ours is a single tag after the XML header.
bool isSafeToParse (const void* data, int size)
{
    constexpr size_t headerSize = 8;

    if (size <= static_cast<int> (headerSize))
        return false;

    const std::span bytes (static_cast<const char*> (data), static_cast<size_t> (size));
    const auto length = juce::ByteOrder::littleEndianInt (&bytes[4]);
    const std::string text (bytesOf (bytes.subspan (headerSize)).substr (0, length));

    return platform::isUtf8 (text) && juce::String (text).trimEnd().endsWithChar ('>')
           && std::count (text.begin(), text.end(), '<') == (text.starts_with ("<?") ? 2 : 1);
}

} // namespace

juce::String SavedState::attributeFor (const juce::String& controlName)
{
    constexpr juce::juce_wchar firstLetterBeyondAscii = 0xc0;
    juce::String cleaned;

    // JUCE's parser asks the host's locale which other characters are letters, and gives up on a name that has any
    // other. So those are written as their numbers.
    for (const auto character : controlName)
    {
        if (character >= firstLetterBeyondAscii)
            cleaned << 'u' << juce::String::toHexString (static_cast<int> (character)) << mark;
        else if (character < 0x80
                 && (juce::CharacterFunctions::isLetterOrDigit (character)
                     || juce::String ("_-:").containsChar (character)))
            cleaned += character;
    }

    // XML allows no digit or hyphen at the start of a name.
    if (cleaned.isNotEmpty() && (isOurOwn (cleaned) || ! juce::XmlElement::isValidXmlName (cleaned)))
        return juce::String ("_") + mark + cleaned;

    return cleaned;
}

void SavedState::writeTo (juce::MemoryBlock& destination) const
{
    juce::XmlElement xml (tag);

    if (uiWidth)
        xml.setAttribute (widthAttribute, *uiWidth);

    if (uiHeight)
        xml.setAttribute (heightAttribute, *uiHeight);

    xml.setAttribute (nameAttribute, pluginName);

    for (const auto& value : values)
        xml.setAttribute (value.attribute, static_cast<double> (value.normalised));

    if (parameterValues)
        xml.setAttribute (parametersAttribute, listOf (*parameterValues));

    if (controlAttributes)
        xml.setAttribute (controlsAttribute, listOf (*controlAttributes));

    juce::AudioProcessor::copyXmlToBinary (xml, destination);
}

std::optional<SavedState> SavedState::read (const void* data, int size)
{
    const auto xml = isSafeToParse (data, size) ? juce::AudioProcessor::getXmlFromBinary (data, size) : nullptr;

    if (xml == nullptr || xml->getTagName() != tag)
        return {};

    SavedState state { readSize (*xml, widthAttribute),
                       readSize (*xml, heightAttribute),
                       xml->getStringAttribute (nameAttribute),
                       {},
                       readValues (xml->getStringAttribute (parametersAttribute)),
                       readAttributes (xml->getStringAttribute (controlsAttribute)) };

    for (auto i = 0; i < xml->getNumAttributes(); ++i)
    {
        const auto& name = xml->getAttributeName (i);
        const auto attribute = name.containsChar (mark) ? name : attributeFor (name);
        const auto value = readNumber<float> (xml->getAttributeValue (i));

        if (! isOurOwn (name) && attribute.isNotEmpty() && value && std::isfinite (*value))
            state.values.push_back ({ attribute, forHost (*value) });
    }

    return state;
}

} // namespace ateliq
