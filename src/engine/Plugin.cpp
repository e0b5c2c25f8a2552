/*
 * Carries out the host's requests on the effect object that a mini plugin's library has made.
 * Controls and presets are found by index, and their values are read and written directly in the
 * object. Calls that run the mini plugin's own methods go through `guard`, which turns an
 * exception into a stored `crashed`; `onControl` and `onPreset` then do nothing until the error is
 * reset. Nothing here takes a lock, so callers must keep unloading apart from other calls.
 */
#include "engine/Plugin.h"

#include "engine/Records.h"

#include <utility>

namespace ateliq
{

template <typename Object>
Plugin<Object>::Plugin (Library::ShowWarning showWarning) : library (std::move (showWarning))
{
}

template <typename Object>
Plugin<Object>::~Plugin()
{
    unloadMiniPlugin();
}

template <typename Object>
void Plugin<Object>::unloadMiniPlugin()
{
    // The pointer is cleared first, so `isLoaded` is false even if destroying fails. The object
    // must go before the library closes, as its destructor is code in that library.
    if (auto* old = std::exchange (effect, nullptr))
        library.destroy (old);

    // Also needed without an effect, since a library can be open when no object was created.
    library.close();
}

// When the call throws, the rest of its steps are skipped.
template <typename Object>
template <typename Call>
void Plugin<Object>::guard (Call&& call)
{
    try
    {
        call();
    }
    catch (...)
    {
        library.error = Library::Error::crashed;
    }
}

template <typename Object>
void Plugin<Object>::setSampleRate (float rate)
{
    if (effect != nullptr)
        guard ([&] { effect->setSampleRate (rate); });
}

template <typename Object>
void Plugin<Object>::getBackground (juce::Image&)
{
    if (! library.isOpen())
        library.error = Library::Error::notFound;
}

template <typename Object>
MiniPlugin::Parameters* Plugin<Object>::getParameters()
{
    return effect != nullptr ? &effect->parameters : nullptr;
}

// Without an effect the span is empty, so no index is found. A negative index from `onControl`
// arrives as a huge unsigned number and fails the same test.
template <typename Object>
MiniPlugin::Control* Plugin<Object>::findControl (unsigned index) const
{
    const auto controls = effect != nullptr ? controlsOf (effect->parameters) : std::span<MiniPlugin::Control>();
    return index < controls.size() ? &controls[index] : nullptr;
}

template <typename Object>
float Plugin<Object>::getParameter (unsigned index, bool normalised) const
{
    const auto* control = findControl (index);

    if (control == nullptr)
        return 0.0f;

    return normalised ? normalise (*control, control->load()) : control->load();
}

// Only stores the value. The mini plugin hears of it through `onControl`, which is a separate
// call.
template <typename Object>
void Plugin<Object>::setParameter (unsigned index, float value, bool normalised)
{
    if (auto* control = findControl (index))
        control->store (normalised ? denormalise (*control, value) : clampToRange (*control, value));
}

template <typename Object>
juce::String Plugin<Object>::getParameterName (unsigned index) const
{
    const auto* control = findControl (index);
    return control != nullptr ? textOf (control->name) : juce::String();
}

template <typename Object>
juce::String Plugin<Object>::getParameterText (unsigned index) const
{
    // Shows the normalised value, not the control's own units: 0.5 gives "0.50", and an unused
    // index gives "0.00".
    return juce::String (getParameter (index, true), 2);
}

template <typename Object>
void Plugin<Object>::onControl (int index, float value)
{
    using Kind = MiniPlugin::Control::Type;
    const auto* control = findControl (static_cast<unsigned> (index));

    if (control == nullptr || ! isRunning())
        return;

    guard (
        [&]
        {
            effect->onControl (index, value);

            // A button is reported when its value is not zero, so letting go of it reaches
            // `onControl` alone.
            if (control->type == Kind::button && value != 0.0f)
                effect->onButton (index);
            else if (control->type == Kind::menu)
                effect->onMenu (index, static_cast<int> (value + 0.001f));
        });
}

template <typename Object>
int Plugin<Object>::getNumPresets() const
{
    return effect != nullptr ? static_cast<int> (presetsOf (*effect).size()) : 0;
}

template <typename Object>
MiniPlugin::Preset* Plugin<Object>::findPreset (int index) const
{
    return 0 <= index && index < getNumPresets() ? &effect->presets[index] : nullptr;
}

template <typename Object>
void Plugin<Object>::setCurrentPreset (int index)
{
    const auto* preset = findPreset (index);

    if (preset == nullptr)
        return;

    auto* control = effect->parameters.controls;

    // Values go to the controls by position, starting at the first. Controls beyond the preset's
    // values keep what they have.
    for (const auto value : firstOf (preset->values, preset->count))
    {
        control->store (clampToRange (*control, value));
        ++control;
    }

    // Comes after the values are stored, so the mini plugin already finds them in its controls.
    onPreset (index);
}

template <typename Object>
juce::String Plugin<Object>::getPresetName (int index) const
{
    const auto* preset = findPreset (index);
    return preset != nullptr ? textOf (preset->name) : "Invalid";
}

template <typename Object>
void Plugin<Object>::getPresetList (juce::StringArray& names) const
{
    names.clear();

    for (auto index = 0; index < getNumPresets(); ++index)
        names.add (getPresetName (index));
}

template <typename Object>
void Plugin<Object>::onPreset (int index)
{
    const auto* preset = findPreset (index);

    if (preset == nullptr || ! isRunning())
        return;

    guard (
        [&]
        {
            effect->onPreset (index);
            effect->onPresetData (index, preset);
        });
}

// The member definitions are in this file, so another kind of object needs its own instantiation
// here.
template class Plugin<MiniPlugin::Effect>;

} // namespace ateliq
