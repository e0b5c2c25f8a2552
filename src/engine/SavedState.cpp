#include "engine/SavedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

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

bool isOurOwn (const juce::String& attribute)
{
    return attribute == widthAttribute || attribute == heightAttribute || attribute == nameAttribute;
}

std::optional<int> readSize (const juce::XmlElement& xml, const char* attribute)
{
    const auto size = xml.getIntAttribute (attribute);
    return size > 0 ? std::optional (size) : std::nullopt;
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

    juce::AudioProcessor::copyXmlToBinary (xml, destination);
}

std::optional<SavedState> SavedState::read (const void* data, int size)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, size);

    if (xml == nullptr || xml->getTagName() != tag)
        return {};

    SavedState state {
        readSize (*xml, widthAttribute), readSize (*xml, heightAttribute), xml->getStringAttribute (nameAttribute), {}
    };

    for (auto i = 0; i < xml->getNumAttributes(); ++i)
    {
        const auto& name = xml->getAttributeName (i);
        const auto attribute = name.containsChar (mark) ? name : attributeFor (name);
        const auto value = xml->getAttributeValue (i).getFloatValue();

        if (! isOurOwn (name) && attribute.isNotEmpty() && std::isfinite (value))
            state.values.push_back ({ attribute, value });
    }

    return state;
}

} // namespace ateliq
