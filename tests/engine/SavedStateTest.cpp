/*
 * Saves and restores the processor's state as XML in JUCE's binary wrapping, and checks which
 * values come back, to which control, and when. Host values run from 0 to 1, while the controls
 * for gain and mode run from 0 to 2, so 0.75 in a state is 1.5 in the control. A state carries an
 * attribute for each cleaned control name, plus lists by position for what names cannot tell
 * apart. Values that find no loaded mini plugin wait for the one they belong to, and many tests
 * unload, restore and load in turn to show this.
 */
#include "ProcessorFixture.h"

namespace ateliq::test
{
namespace
{

juce::MemoryBlock save (PluginAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void restore (PluginAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

// The text must be well formed, because parseXML gives null otherwise and the result is
// dereferenced at once. Broken texts are wrapped by hand in ADamagedStateIsIgnored.
juce::MemoryBlock pack (const juce::String& xml)
{
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), state);
    return state;
}

juce::String unpack (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    return xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

using SavedStateTest = ProcessorFixture;

TEST_F (SavedStateTest, HoldsTheSizeTheNameAndAValueForEachCleanedNameAndEachControlGetsItsOwnBack)
{
    MiniPlugin::setText (control (0).name, "Gain (dB)");
    // Nothing is left of this name once it is cleaned, so it gets no attribute and a "-" in the
    // list of controls.
    MiniPlugin::setText (control (2).name, "%!");
    // Cleaned, this is a second "Mode". The shared attribute ends up with 0.75 from this control,
    // while the list keeps 0 for the other one.
    effect().parameters.add (MiniPlugin::Control::Type::knob, "M o d e", 0, 1, 0.75f);
    control (2).value = 1.0f;

    const auto state = save (processor);
    EXPECT_EQ (unpack (state),
               R"(<MYPLUGINSETTINGS uiWidth="400" uiHeight="250" plugin="MyEffect" GaindB="0.25" Mode="0.75" )"
               R"(_.parameters="{0.25 0 1 0.75}" _.controls="{GaindB Mode - Mode}"/>)");

    // Where names cannot tell the controls apart, their places do.
    for (auto index = 0; index < 4; ++index)
        control (index).value = 0.5f;

    restore (processor, state);
    EXPECT_EQ (control (0).value, 0.5f);
    EXPECT_EQ (control (1).value, 0.0f);
    EXPECT_EQ (control (2).value, 1.0f);
    EXPECT_EQ (control (3).value, 0.75f);
}

TEST_F (SavedStateTest, AnyControlNameCanBeReadBack)
{
    // The names include some that the state uses itself, some that cannot begin an XML name, the
    // mark for an empty name, and bytes that are not valid UTF-8.
    for (const auto* name :
         { "plugin", "uiWidth", "ui Height", "3dB", "-", "Größe", "音量", "a\"<b>&", "\xff\xfe\x80z" })
    {
        SCOPED_TRACE (name);
        MiniPlugin::setText (control (0).name, name);
        control (0).value = 1.5f;
        const auto state = save (processor);

        control (0).value = 0.0f;
        // Changed to 1, so that the sizes can only come from the state, even when a control is
        // called uiWidth.
        processor.lastUIWidth = processor.lastUIHeight = 1;
        restore (processor, state);

        EXPECT_EQ (control (0).value, 1.5f);
        EXPECT_EQ (processor.getPluginName(), "MyEffect");
        EXPECT_EQ (processor.lastUIWidth, 400);
        EXPECT_EQ (processor.lastUIHeight, 250);
    }
}

TEST_F (SavedStateTest, WhatAStateLacksOrGetsWrongIsLeftAsItWas)
{
    const auto before = save (processor);

    restore (processor, {});
    // 18 is the length of the text without its terminator.
    restore (processor, { "not a state at all", 18 });
    restore (processor, pack (R"(<OTHER plugin="Echo" Gain="1"/>)"));
    EXPECT_EQ (save (processor), before);

    restore (processor, pack (R"(<MYPLUGINSETTINGS uiHeight="300" plugin="MyEffect" Gain="nan" Mode="1e99999999999" )"
                              R"(Mute="1" _.parameters="{0 0 1 0 1 nan}"/>)"));
    EXPECT_EQ (processor.lastUIWidth, 400);
    EXPECT_EQ (processor.lastUIHeight, 300);
    // The "nan" is passed over, and so is the list's 0 for this place, so the gain stays at 0.5.
    EXPECT_EQ (control (0).value, 0.5f);
    EXPECT_EQ (control (2).value, 1.0f);
    // The fifth item is 1, but the "nan" behind it spoils the whole list, so the host's value
    // stays at 0.
    EXPECT_EQ (processor.getParameters()[4]->getValue(), 0.0f);
}

TEST_F (SavedStateTest, AListInTheStateIsReadWholeOrPassedByWhole)
{
    const auto valueOf = [this] (int index) { return processor.getParameters()[index]->getValue(); };
    const juce::String song = R"(<MYPLUGINSETTINGS plugin="MyEffect" Gain="0.5" Mute="1" )";

    // Every parameter without a control stands for the host's value at its index, and the zeros at the end are left
    // out; any item that is not wholly a number, or not an attribute, makes the list count for nothing.
    for (const auto& [list, fifth] : std::initializer_list<std::pair<const char*, float>> {
             { R"(_.parameters="{0 0 0 0 0.75}")", 0.75f },
             { R"(_.parameters="{0 0 0 0 0.75}" _.controls="{Gain - Mute}")", 0.75f },
             { R"(_.parameters="{0,0,0,0,0.75}")", 0.125f },
             { R"(_.parameters="{0 0 0 0 0.75x}")", 0.125f },
             { R"(_.parameters="{0 0 0 0 0x1}")", 0.125f },
             { R"(_.parameters="{0 0 0 0  0.75}")", 0.125f },
             { R"(_.parameters="0 0 0 0 0.75")", 0.125f },
             { R"(_.parameters="{0 0 0 0 0.75}" _.controls="{Gain 3x Mute}")", 0.75f },
             { R"(_.parameters="{0 0 0 0 0.75}" _.controls="{Gain plugin Mute}")", 0.75f } })
    {
        SCOPED_TRACE (list);
        // A value that no list contains, so 0.125 afterwards means that the list was passed by.
        processor.setParameter (4, 0.125f);
        processor.setParameter (1, 0.5f);
        restore (processor, pack (song + list + "/>"));
        // A faulty list of controls spoils only itself: the last two cases still read 0.75 from
        // the other list.
        EXPECT_EQ (valueOf (4), fifth);
        // The attributes count whatever becomes of the lists: 0.5 * 2 = 1.0.
        EXPECT_EQ (control (0).value, 1.0f);
        EXPECT_EQ (control (2).value, 1.0f);
    }
}

TEST_F (SavedStateTest, ADamagedStateIsIgnored)
{
    const auto before = save (processor);
    // Each text asks for a full gain, so one that was read only in part would show up as a changed
    // state.
    const std::string opening = "<MYPLUGINSETTINGS Gain='1' ";

    for (const auto& text : { opening + "plugin='\xe0\x80'/>", opening + "plugin='&#x", opening + ">a<?b?>c>",
                              opening + ">" + juce::String::repeatedString ("<a>", 500'000).toStdString(),
                              "<!DOCTYPE a [<!ENTITY e \"x&e;\">]>" + opening + "plugin='&e;'/>" })
    {
        juce::MemoryOutputStream state;
        // The first four bytes come from a real state and the length is right, so the damage lies
        // in the text alone and has to be met while the XML is read.
        state.write (before.getData(), 4);
        state.writeInt (static_cast<int> (text.size()));
        state.write (text.data(), text.size());

        restore (processor, state.getMemoryBlock());
        // Only the start is printed on failure, as one of the texts has over a million characters.
        EXPECT_EQ (save (processor), before) << text.substr (0, 80);
    }
}

TEST_F (SavedStateTest, NoValueOutsideItsRangeIsRestoredOrSaved)
{
    // Moved off zero, so that the 0 expected below can only come from the -1 in the list.
    processor.setParameter (4, 0.5f);
    restore (processor,
             pack (R"(<MYPLUGINSETTINGS plugin="MyEffect" Gain="1e9" Mode="-3" _.parameters="{0 0 0 7 -1}"/>)"));
    // Finite numbers are clamped, not passed over: 1e9 becomes 1.0 to the host and 2.0 in the
    // control.
    EXPECT_EQ (control (0).value, 2.0f);
    EXPECT_EQ (control (1).value, 0.0f);
    EXPECT_EQ (processor.getParameters()[3]->getValue(), 1.0f);
    EXPECT_EQ (processor.getParameters()[4]->getValue(), 0.0f);

    // These go straight into the controls, past the processor, so the limits have to hold when
    // saving as well.
    control (0).value = std::nanf ("");
    control (1).value = 50.0f;
    EXPECT_TRUE (unpack (save (processor)).contains (R"(Gain="0.0" Mode="1.0")"));
}

TEST_F (SavedStateTest, ASongIsNeverHeardThroughAMiniPluginThatItDoesNotName)
{
    // The louder variant starts at 1.5, so the 0.5 at the end can only come from the song.
    installPlugin ("Echo", "louder");
    auto& running = effect();

    // The mini plugin that the song names goes on running, without a reload, and takes the song's values.
    restore (processor, pack (R"(<MYPLUGINSETTINGS plugin="MyEffect" Gain="0.75"/>)"));
    // The same object shows that nothing was loaded again.
    EXPECT_EQ (&effect(), &running);
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), testing::Pair (1.5f, 0.75f));

    // Another one stops, and the song goes through dry until a window loads the one that it names.
    for (const auto* song : { R"(Gain="0.25")", R"(plugin="myeffect")", R"(plugin="Echo" Gain="0.25")" })
    {
        SCOPED_TRACE (song);
        ASSERT_TRUE (processor.loadMiniPlugin ("MyEffect", true));
        restore (processor, pack (juce::String ("<MYPLUGINSETTINGS ") + song + "/>"));
        EXPECT_FALSE (processor.plugin->isLoaded());
        EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), testing::Pair (1.0f, 0.5f));
    }

    // The song's values have waited for it.
    processor.loadMiniPlugin ("Echo", true);
    EXPECT_EQ (control (0).value, 0.5f);
}

TEST_F (SavedStateTest, ValuesSurviveClosingOpeningAndReopeningTheSongInAnyOrder)
{
    installPlugin ("Echo");
    constexpr auto steps = 4;

    // A new processor runs "MyEffect", so a restored "Echo" has to wait for its load.
    for (const auto* name : { "MyEffect", "Echo" })
    {
        // Each order is a number in base 3 whose lowest digit is the first step: 0 unloads, 1
        // loads again, 2 saves and opens a new processor. Order 5 reopens, reloads and then
        // unloads twice. Four steps give 81 orders for each name.
        for (auto order = 0; order < 3 * 3 * 3 * 3; ++order)
        {
            auto current = std::make_unique<PluginAudioProcessor> (IPlugin::Type::synth);
            current->loadMiniPlugin (name, true);
            current->setParameter (0, 0.875f);

            for (auto step = 0, choices = order; step < steps; ++step, choices /= 3)
            {
                if (choices % 3 == 0)
                {
                    current->unloadMiniPlugin();
                }
                else if (choices % 3 == 1)
                {
                    // The name has to outlive an unload and a restore, since it is all that tells
                    // which one to load.
                    current->loadMiniPlugin (current->getPluginName().toRawUTF8(), true);
                }
                else
                {
                    // The song is taken before the old processor is replaced, and is all that
                    // passes to the new one.
                    const auto song = save (*current);
                    current = std::make_unique<PluginAudioProcessor> (IPlugin::Type::synth);
                    restore (*current, song);
                }
            }

            current->loadMiniPlugin (current->getPluginName().toRawUTF8(), true);
            ASSERT_EQ (current->getParameter (0, false), 1.75f) << name << ", order " << order;
        }
    }
}

TEST_F (SavedStateTest, WhatTheHostMovesWhileTheWindowIsClosedCountsForThatMiniPluginOnly)
{
    installPlugin ("Another");
    processor.setParameter (1, 1.0f);
    processor.unloadMiniPlugin();
    processor.setParameter (0, 0.875f);
    processor.loadMiniPlugin ("MyEffect", true);
    // Moved while nothing was loaded, and taken over by the load: 0.875 * 2 = 1.75.
    EXPECT_EQ (control (0).value, 1.75f);
    EXPECT_EQ (control (1).value, 2.0f);

    processor.unloadMiniPlugin();
    processor.setParameter (0, 0.125f);
    processor.loadMiniPlugin ("Another", true);
    // The 0.125 was meant for the gain of "MyEffect", so another mini plugin starts from its own
    // value even though the index is the same.
    EXPECT_EQ (control (0).value, control (0).initial);
}

TEST_F (SavedStateTest, AnOlderStateReadsAsBeforeAndWhatTheHostMovesAfterwardsIsSavedForItsControl)
{
    const auto valueOf = [this] (int index) { return processor.getParameters()[index]->getValue(); };

    // Until the controls are back, the values stand in for them in the order in which they were saved. The others
    // are left as the host had them.
    processor.unloadMiniPlugin();
    processor.setParameter (5, 0.5f);
    // An older state has no lists, so the order of the attributes decides: Gain stands at index 0
    // and Mode at index 1.
    restore (processor, pack (R"(<MYPLUGINSETTINGS plugin="MyEffect" Gain="0.75" Mode="0.25"/>)"));
    EXPECT_EQ (valueOf (0), 0.75f);
    EXPECT_EQ (valueOf (1), 0.25f);
    EXPECT_EQ (valueOf (5), 0.5f);

    // Index 1 stands for Mode while nothing is loaded, so the move has to be saved under that
    // name.
    processor.setParameter (1, 1.0f);
    EXPECT_TRUE (unpack (save (processor)).contains (R"(Gain="0.75" Mode="1.0")"));

    processor.loadMiniPlugin ("MyEffect", true);
    EXPECT_EQ (control (0).value, 1.5f);
    EXPECT_EQ (control (1).value, 2.0f);
}

TEST_F (SavedStateTest, KeptValuesOutlastAFailedLoadButNotAChangeToTheirControl)
{
    processor.setParameter (0, 1.0f);
    processor.setParameter (1, 1.0f);

    installed.deleteFile();
    EXPECT_FALSE (processor.loadMiniPlugin ("MyEffect", true));
    // The load has failed, so there are no controls to read. The value comes from what was kept.
    EXPECT_TRUE (unpack (save (processor)).contains (R"(Gain="1.0")"));

    installPlugin ("MyEffect", "louder");
    processor.loadMiniPlugin ("MyEffect", true);
    // The louder variant brings a different gain control, so the kept 1.0 is dropped for its own
    // start of 1.5. The mode control is the same as before and gets its value back.
    EXPECT_EQ (control (0).value, 1.5f);
    EXPECT_EQ (control (1).value, 2.0f);

    installPlugin ("Another");
    processor.loadMiniPlugin ("Another", true);
    // Kept values belong to "MyEffect" and do not follow to another name.
    EXPECT_EQ (control (1).value, 0.0f);
}

} // namespace
} // namespace ateliq::test
