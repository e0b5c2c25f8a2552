// A mini plugin's controls, groups and presets: as the host reads them, as the grid shows them, and under the mouse.

#include "engine/Records.h"
#include "fuzz/Target.h"
#include "support/Mouse.h"
#include "support/TestPlugins.h"
#include "support/Wait.h"
#include "window/Backdrop.h"
#include "window/controls/ControlGrid.h"
#include "window/settings/PresetText.h"
#include "window/settings/Settings.h"

namespace ateliq::fuzz
{
namespace
{

using MiniPlugin::Control;

/// The records in brief, since the real ones take half a megabyte. Each array is repeated to fill the real one.
struct Sketch
{
    // The fuzzer's bytes are copied straight over a Sketch, so any field can hold any value, and a
    // name may lack its terminator.
    struct BriefControl
    {
        char name[36] = "Name";
        Control::Type type = Control::Type::knob;
        float min = 0, max = 2, initial = 1, value = 1;
        MiniPlugin::Bounds bounds;
        unsigned optionCount = 2;
    };

    unsigned controlCount = 3, groupCount = 1, presetCount = 1, presetLength = 2;
    float presetValue = 0.5f;
    BriefControl controls[3];
    MiniPlugin::Group groups[2] { { "Group", {}, 0, 2 }, { "Placed", { 10, 10, -1, -1 }, 2, 1 } };

    void writeTo (MiniPlugin::Effect& effect) const
    {
        auto& parameters = effect.parameters;
        // Few controls make for a quick run, so only the highest counts stand for themselves.
        parameters.count = controlCount > 0xf000'0000 ? controlCount : controlCount % 5;
        // Unlike the number of controls, these two are passed on as they come, however high.
        parameters.groupCount = groupCount;
        effect.presetCount = presetCount;

        for (size_t index = 0; auto& control : controlsOf (parameters))
        {
            // With four controls, the last one gets the first sketch again.
            const auto& brief = controls[index++ % std::size (controls)];
            copyText (brief.name, control.name);
            control.type = brief.type;
            control.min = brief.min;
            control.max = brief.max;
            control.initial = brief.initial;
            control.value = brief.value;
            control.bounds = brief.bounds;
            control.optionCount = brief.optionCount;
            // The name doubles as the text of the second option, so option texts are tried with
            // odd bytes too.
            copyText (brief.name, control.options[1]);
        }

        for (size_t index = 0; auto& group : groupsOf (parameters))
            group = groups[index++ % std::size (groups)];

        for (auto& preset : presetsOf (effect))
        {
            copyText (groups[0].name, preset.name);
            // All the values are filled whatever this count says.
            preset.count = presetLength;
            std::fill_n (preset.values, std::size (preset.values), presetValue);
        }
    }

    // Copies as many characters as the target holds, past any terminator, so the target may have
    // at most 36.
    static void copyText (const char (&from)[36], std::span<char> to) { std::copy_n (from, to.size(), to.begin()); }
};

// Calls the slider's handlers directly, in the order of a real drag, from (5, 5) to (30, 20).
void drag (juce::Slider& slider)
{
    const auto press = test::mouseAt (slider, { 5, 5 }, juce::ModifierKeys::leftButtonModifier);
    const auto move = press.withNewPosition (juce::Point (30, 20));

    slider.mouseDown (press);
    slider.mouseDrag (move);
    slider.mouseUp (move);
}

// Writes each input into the records of an installed plugin, then lets the window, the mouse and
// the host work with them. The processor, grid and settings are kept from run to run, and only the
// declarations are replaced.
class Declared final : public Target
{
public:
    Declared() { grid.setSize (canvas.getWidth(), canvas.getHeight()); }

private:
    std::vector<std::string> makeSeeds() override
    {
        std::vector<std::string> seeds;

        // One seed for each control type up to the wheel. The first two controls have that type,
        // the second with bounds of its own, and the third stays a knob. The number of groups goes
        // through 1, 2 and 0.
        for (unsigned type = 1; type <= static_cast<unsigned> (Control::Type::wheel); ++type)
        {
            Sketch sketch;
            sketch.groupCount = type % 3;
            sketch.controls[0].type = sketch.controls[1].type = static_cast<Control::Type> (type);
            sketch.controls[1].bounds = { 100, 20, 45, 30 };
            seeds.emplace_back (reinterpret_cast<const char*> (&sketch), sizeof sketch);
        }

        return seeds;
    }

    void run (std::string_view bytes) override
    {
        Sketch sketch;
        // A short input changes only the first fields and leaves the rest at their defaults, so
        // even an empty one gives a usable sketch.
        bytes.copy (reinterpret_cast<char*> (&sketch), sizeof sketch);
        sketch.writeTo (*processor.plugin->getEffect());

        // This comes first because work() takes its controls from the declarations that the grid
        // is given here.
        show();
        work();
        askAsHost();
        // Lets the grid catch up with what the mouse and the host have changed.
        grid.update();
        test::deliverMessages();
    }

    void show()
    {
        grid.setDeclarations (readDeclarations (*processor.plugin->getParameters()));
        grid.update();

        juce::StringArray presets;
        processor.getPresetList (presets);
        settings.updatePresetList (presets);

        juce::Graphics g (canvas);
        // The backdrop needs the placement, so the grid must have its declarations by now.
        Backdrop().paint (g, layOutWindow ({ 400, 600, grid.getPlacement().bottom, processor.type, false, true }),
                          grid.getPlacement().panels);
        grid.paintEntireComponent (g, false);
    }

    void work()
    {
        const auto& controls = grid.getDeclarations().controls;
        std::vector<float> values;

        for (size_t index = 0; index < controls.size(); ++index)
        {
            // Three drags are enough, and widgets that are not sliders are passed over.
            if (auto* slider = dynamic_cast<juce::Slider*> (grid.getWidget (index)); slider != nullptr && index < 3)
                drag (*slider);

            // Every control adds a value, dragged or not, so the two lists match index by index.
            values.push_back (processor.getParameter (static_cast<int> (index), false));
        }

        // The text itself is not checked; making it from odd names and values is the test.
        presetText (controls, values);
    }

    void askAsHost()
    {
        // Asked for even when the input declares no presets.
        processor.setCurrentProgram (0);

        for (const auto* parameter : processor.getParameters())
        {
            for (const auto value : { parameter->getValue(), parameter->getDefaultValue() })
                require (0.0f <= value && value <= 1.0f, "the host sees values from 0 to 1");

            // Twenty characters of UTF-8 take at most 80 bytes, so the limit of 100 covers the
            // whole name.
            require (juce::CharPointer_UTF8::isValidString (parameter->getName (20).toRawUTF8(), 100),
                     "names are text");
        }

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        require (SavedState::read (state.getData(), static_cast<int> (state.getSize())).has_value(),
                 "the state can be restored");
        // The state that was just saved goes back into the same processor.
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    // Declared before the processor, so the plugin is in place when that is constructed.
    const juce::File installed = test::installPlugin ("MyEffect");
    PluginAudioProcessor processor { IPlugin::Type::effect };
    ControlGrid grid { processor };
    Settings settings;
    juce::Image canvas { juce::Image::RGB, 240, 130, true };
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<Declared>();
}

} // namespace ateliq::fuzz
