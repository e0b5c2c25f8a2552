/*
 * Walks the variable tree depth first and changes it in place, deleting elements that only clutter
 * the view and giving elements of certain types one readable value. For each child, prune either
 * drops it, lets summarise describe it, or descends into it. A described variable is not descended
 * into, so whatever members it still has stay as they were.
 */
#include "workbench/variables/VariableTree.h"

#include "engine/ReadNumber.h"

#include <brumo/units.h>

#include <array>
#include <optional>

namespace ateliq::Code::VariableTree
{
namespace
{

// Compared with the type as logged, before summarise strips a leading "const ", so a prefix may
// itself begin with that word.
constexpr std::array hiddenTypePrefixes { "Function<float>", "Conversion", "const Control::" };

constexpr std::array noteNames { "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab", "A", "A#/Bb", "B" };

/// A type that reads as the value of its first member, followed by a unit.
struct Quantity
{
    const char* type;
    const char* unit;
};

constexpr Quantity quantities[] = { { "Frequency", " Hz" },  { "Amplitude", "" }, { "dB", " dB" },
                                    { "Phase", " radians" }, { "Velocity", "" },  { "constant", "" },
                                    { "SampleRate", "" } };

/// Empty for what is not a MIDI note.
juce::String describePitch (float pitch)
{
    // NaN fails this test too, as does the -1 that describe passes for text that is not a number.
    if (! (pitch >= 0 && pitch <= 127))
        return {};

    // The fraction is dropped for the name but kept for the frequency: 69.5 is named from 69,
    // where 69 % 12 = 9 gives "A" and 69 / 12 = 5 gives the octave, hence "A5".
    const auto note = static_cast<size_t> (pitch);
    return noteNames[note % 12] + juce::String (note / 12) + " (" + juce::String (brumo::Pitch (pitch).hertz(), 3)
           + " Hz)";
}

juce::String describeVersion (const juce::XmlElement& version)
{
    const auto part = [&] (int index)
    {
        // A missing or unreadable member counts as 0. Members 1, 2, 3 and 1 read as "1.2.3
        // (DEBUG)", since an odd fourth part marks a debug build.
        const auto* member = version.getChildElement (index);
        return member != nullptr ? readNumber<int> (member->getStringAttribute (Attribute::value)).value_or (0) & 0xff
                                 : 0;
    };

    return juce::String::formatted ("%d.%d.%d ", part (0), part (1), part (2)) + (part (3) % 2 != 0 ? "(DEBUG)" : "");
}

/// Nothing for a type that is not the dialect's.
std::optional<juce::String> describe (const juce::XmlElement& variable, const juce::String& type)
{
    // Needs at least one child, which summarise checks before it calls this.
    const auto& first = variable.getFirstChildElement()->getStringAttribute (Attribute::value);

    if (type == "Pitch")
        return describePitch (readNumber<float> (first).value_or (-1.0f));

    if (type == "Version")
        return describeVersion (variable);

    for (const auto& quantity : quantities)
        if (type == quantity.type)
            return first + quantity.unit;

    return {};
}

bool isUnwanted (const juce::XmlElement& variable)
{
    for (const auto* prefix : hiddenTypePrefixes)
        if (variable.getStringAttribute (Attribute::type).startsWith (prefix))
            return true;

    return isGlobal (variable) && variable.getStringAttribute (Attribute::name).contains ("::");
}

/// Gives a variable of one of the dialect's types its value. False for any other variable.
bool summarise (juce::XmlElement& variable)
{
    auto* first = variable.getFirstChildElement();

    if (variable.getStringAttribute (Attribute::value).isNotEmpty() || first == nullptr
        || ! first->hasAttribute (Attribute::value))
        return false;

    auto type = variable.getStringAttribute (Attribute::type);

    if (type.startsWith ("const "))
        type = type.fromFirstOccurrenceOf (" ", false, false);

    if (type == "signal" || type == "param")
    {
        // The name loses its first character, the place of the mark, because the first member is
        // about to go. Its value has to be copied before it is deleted.
        variable.setAttribute (Attribute::name, variable.getStringAttribute (Attribute::name).substring (1));
        variable.setAttribute (Attribute::value, first->getStringAttribute (Attribute::value));
        variable.removeChildElement (first, true);
        return true;
    }

    const auto description = describe (variable, type);

    // A pitch of 200 has an empty description: no value is written, yet the result is true and
    // prune leaves the members alone.
    if (description.has_value() && description->isNotEmpty())
        variable.setAttribute (Attribute::value, *description);

    return description.has_value();
}

} // namespace

void prune (juce::XmlElement& parent)
{
    for (auto* next = parent.getFirstChildElement(); next != nullptr;)
    {
        // Moves on before the element can be deleted, since its link to the next sibling goes with
        // it.
        auto& variable = *std::exchange (next, next->getNextElement());

        if (isUnwanted (variable))
            parent.removeChildElement (&variable, true);
        else if (! summarise (variable))
            prune (variable);
    }
}

} // namespace ateliq::Code::VariableTree
