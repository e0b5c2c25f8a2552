#include "Host.h"

#include "platform/Paths.h"
#include "support/ScratchHome.h"
#include "support/TestPlugins.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

namespace ateliq::test
{
namespace
{

struct Format
{
    const char* extension;
    std::unique_ptr<Host> (*host) (const juce::File& bundle, double sampleRate);
};

void PrintTo (const Format& format, std::ostream* out)
{
    *out << format.extension;
}

/// Runs a block of noise. Gives the factor by which every sample has changed, or NaN if they differ in that.
float measureGain (Host& host, int length = 256)
{
    juce::AudioBuffer<float> input (2, length);
    juce::Random random (length);

    for (const auto channel : { 0, 1 })
        for (auto i = 0; i < length; ++i)
            input.setSample (channel, i, i == 0 ? 1.0f : random.nextFloat() - 0.5f);

    auto output = input;
    host.process (output);
    const auto gain = length > 0 ? output.getSample (0, 0) : NAN;

    for (const auto channel : { 0, 1 })
        for (auto i = 0; i < length; ++i)
            if (output.getSample (channel, i) != gain * input.getSample (channel, i))
                return NAN;

    return gain;
}

/// The bytes with every `from` replaced by `to`, which is as long, also where they are inside a piece of base64.
/// Hosts keep our state inside their own that way.
std::string replacedIn (std::string bytes, const std::string& from, const std::string& to)
{
    for (auto at = bytes.find (from); at != std::string::npos; at = bytes.find (from, at))
        bytes.replace (at, from.size(), to);

    const auto isEncoding = [] (char c)
    { return std::isalnum (static_cast<unsigned char> (c)) || c == '+' || c == '.'; };

    for (size_t start = 0; start < bytes.size();)
    {
        auto end = start;

        while (end < bytes.size() && isEncoding (bytes[end]))
            ++end;

        // JUCE writes the size, a full stop, and then the characters.
        if (juce::MemoryBlock decoded; end > start && decoded.fromBase64Encoding (bytes.substr (start, end - start)))
        {
            const std::string inside (static_cast<const char*> (decoded.getData()), decoded.getSize());

            if (const auto replaced = replacedIn (inside, from, to); replaced != inside)
                bytes.replace (start, end - start,
                               juce::MemoryBlock (replaced.data(), replaced.size()).toBase64Encoding().toStdString());
        }

        start = std::max (end, start + 1);
    }

    return bytes;
}

/// Plays blocks of changing sizes on a thread of its own.
class RunningAudio
{
public:
    explicit RunningAudio (Host& host)
        : thread (
            [this, &host] (const std::stop_token& stop)
            {
                for (juce::Random random (1); ! stop.stop_requested(); juce::Thread::sleep (1))
                {
                    if (const auto value = lane.load(); ! std::isnan (value))
                        host.setParameter (TestEffect::gain, value);

                    gain = measureGain (host, 1 + random.nextInt (Host::maximumBlockSize));
                    passedThrough = passedThrough || gain == 1.0f;
                    ++blocks;
                }
            })
    {
    }

    /// Sets the gain's parameter before every block. Set just once, it could be overtaken by the VST3 host's echo of
    /// the value that a load has announced a moment ago.
    void automate (float value) { lane = value; }

    /// Waits for the blocks that bring such an echo round and overwrite it.
    bool endAutomation()
    {
        const auto hasPlayed = waitUntil ([this, enough = blocks + 3] { return blocks >= enough; });
        lane = NAN;
        return hasPlayed;
    }

    /// Waits for the blocks under way, and one more.
    bool playOn()
    {
        return waitUntil ([this, enough = blocks + 2] { return blocks >= enough; });
    }

    /// Whether a block has come out as it went in, once the blocks under way have been measured.
    bool hasPassedThrough() { return ! playOn() || passedThrough; }

    testing::AssertionResult reachesGain (float expected)
    {
        if (waitUntil ([&] { return gain == expected; }))
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << "the gain is " << gain.load();
    }

private:
    std::atomic<float> gain = NAN, lane = NAN;
    std::atomic<int> blocks = 0;
    std::atomic<bool> passedThrough = false;
    std::jthread thread;
};

/// Drags the gain's knob in the plug-in's window with the real pointer, as far up as it goes.
testing::AssertionResult turnGainUp (Host& host)
{
    const auto corner = host.getWindowPosition();
    juce::StringArray command { "xdotool" };

    for (auto y = 55; y <= 110; y += 5)
    {
        command.addArray ({ "mousemove", juce::String (corner.x + 60), juce::String (corner.y + y) });

        if (y == 55)
            command.addArray ({ "mousedown", "1" });
    }

    command.addArray ({ "mouseup", "1" });

    juce::ChildProcess xdotool;

    if (! xdotool.start (command) || ! waitUntil ([&] { return ! xdotool.isRunning(); }))
        return testing::AssertionFailure() << "xdotool did not run";

    if (xdotool.getExitCode() != 0)
        return testing::AssertionFailure() << xdotool.readAllProcessOutput();

    return testing::AssertionSuccess();
}

struct Hosts : testing::TestWithParam<Format>
{
    void SetUp() override
    {
        const auto built = platform::binaryFolder().getSiblingFile ("dist").getChildFile (bundle.getFileName());
        ASSERT_TRUE (built.copyDirectoryTo (bundle));
    }

    std::unique_ptr<Host> load (double sampleRate = 48000.0) { return GetParam().host (bundle, sampleRate); }

    struct Songs
    {
        std::string mine, songsOwn;
    };

    /// A song saved with "MyEffect" at that gain, and the same song as if made with "SongsOwn", which is louder.
    Songs makeSongs (float gain)
    {
        installPlugin ("MyEffect");
        installPlugin ("SongsOwn", "louder");

        const auto first = load();
        first->setParameter (TestEffect::gain, gain);
        measureGain (*first);
        const auto song = first->saveState();

        std::string mine (static_cast<const char*> (song.getData()), song.getSize());
        auto songsOwn = replacedIn (mine, R"(plugin="MyEffect")", R"(plugin="SongsOwn")");
        return { std::move (mine), std::move (songsOwn) };
    }

    const juce::File bundle = home().getChildFile ("plug-ins/Effect Ateliq").withFileExtension (GetParam().extension);
};

TEST_P (Hosts, RunsTheMiniPluginAtEveryRateAndBlockSizeWhileAParameterIsSwept)
{
    installPlugin ("MyEffect");

    for (const auto sampleRate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        const auto host = load (sampleRate);
        EXPECT_EQ (measureGain (*host), 0.5f);
        EXPECT_EQ (host->getParameter (TestEffect::gain), 0.25f);

        for (auto step = 0; step <= 32; ++step)
        {
            const auto value = static_cast<float> (step) / 32;
            host->setParameter (TestEffect::gain, value);
            measureGain (*host, 0);

            for (const auto length : { 1, Host::maximumBlockSize, 2, 255 * step + 3, 64 })
                ASSERT_EQ (measureGain (*host, length), 2 * value) << length << " frames at " << sampleRate << " Hz";
        }
    }
}

TEST_P (Hosts, Offers128ParametersWhichDoNoHarmWithoutAMiniPlugin)
{
    const auto host = load();
    ASSERT_EQ (host->getNumParameters(), 128);

    for (auto index = 0; index < 128; ++index)
    {
        EXPECT_EQ (host->getParameterName (index), "Parameter " + juce::String (index + 1));
        host->setParameter (index, 1.0f);
    }

    EXPECT_EQ (measureGain (*host), 1.0f);
}

TEST_P (Hosts, AStateCarriesTheValuesToAnotherInstanceAndItsHost)
{
    installPlugin ("MyEffect");
    const auto first = load(), second = load();

    first->setParameter (TestEffect::gain, 0.75f);
    first->setParameter (TestEffect::mode, 0.5f);
    EXPECT_EQ (measureGain (*first), -1.5f);
    EXPECT_EQ (measureGain (*second), 0.5f);

    second->restoreState (first->saveState());
    EXPECT_EQ (measureGain (*second), -1.5f);
    EXPECT_EQ (second->getParameter (TestEffect::gain), 0.75f);
}

TEST_P (Hosts, TheWindowStartsAndStopsTheMiniPluginAndItsValuesSurviveWhileAudioRuns)
{
    juce::MemoryBlock song;

    {
        // Installed too late for the processor to find it by itself.
        const auto host = load();
        installPlugin ("MyEffect");

        RunningAudio audio (*host);
        ASSERT_TRUE (audio.reachesGain (1.0f));
        auto value = 0.25f;

        for (auto round = 0; round < 5; ++round)
        {
            host->openWindow();
            ASSERT_TRUE (audio.reachesGain (2 * value)) << "round " << round;
            ASSERT_TRUE (waitUntil ([&] { return host->getParameter (TestEffect::gain) == value; }));

            value = 0.625f + 0.0625f * static_cast<float> (round);
            audio.automate (value);
            ASSERT_TRUE (audio.reachesGain (2 * value));

            host->closeWindow();
            ASSERT_TRUE (audio.reachesGain (1.0f));
            ASSERT_TRUE (audio.endAutomation());

            // Some hosts open a window only to measure it.
            host->openWindow();
            host->closeWindow();
        }

        song = host->saveState();
    }

    const auto reopened = load();
    reopened->restoreState (song);
    reopened->openWindow();

    RunningAudio audio (*reopened);
    EXPECT_TRUE (audio.reachesGain (1.75f));
}

TEST_P (Hosts, AReopenedSongIsHeardOnlyThroughItsOwnMiniPluginAndItsWindowOpensWithoutABreak)
{
    const auto [mine, songsOwn] = makeSongs (0.75f);
    const auto opened = platform::projectsFolder().getChildFile ("include/brumo.h");
    ASSERT_NE (songsOwn, mine);

    // A new instance runs "MyEffect". A song made with it goes on through it while its window opens.
    {
        const auto reopened = load();
        RunningAudio audio (*reopened);
        reopened->restoreState ({ mine.data(), mine.size() });
        ASSERT_TRUE (audio.reachesGain (1.5f));

        opened.deleteFile();
        reopened->openWindow();
        ASSERT_TRUE (waitUntil ([&] { return opened.exists(); }));
        EXPECT_FALSE (audio.hasPassedThrough());
        EXPECT_TRUE (audio.reachesGain (1.5f));
    }

    // A song made with another mini plugin is heard dry, also when it is rendered without a window, until that opens.
    const auto reopened = load();
    RunningAudio audio (*reopened);
    ASSERT_TRUE (audio.reachesGain (0.5f));

    reopened->restoreState ({ songsOwn.data(), songsOwn.size() });
    EXPECT_TRUE (audio.reachesGain (1.0f));

    reopened->openWindow();
    EXPECT_TRUE (audio.reachesGain (1.5f));
}

TEST_P (Hosts, AChangeInTheWindowMarksTheSongChangedButOpeningTheWindowDoesNot)
{
    // The song of the mini plugin that runs already goes on through it, while the window loads the other's.
    const auto [mine, songsOwn] = makeSongs (0.4f);
    const auto opened = platform::projectsFolder().getChildFile ("include/brumo.h");
    ASSERT_NE (songsOwn, mine);

    for (const auto& [name, text] : { std::pair ("MyEffect", mine), std::pair ("SongsOwn", songsOwn) })
    {
        SCOPED_TRACE (name);
        const auto host = load();
        RunningAudio audio (*host);
        host->restoreState ({ text.data(), text.size() });
        const auto changes = host->countSongChanges();

        opened.deleteFile();
        host->openWindow();
        ASSERT_TRUE (waitUntil ([&] { return opened.exists(); }));
        ASSERT_TRUE (audio.reachesGain (0.8f));
        ASSERT_TRUE (audio.playOn());
        EXPECT_EQ (host->countSongChanges(), changes) << "when the window opened";

        ASSERT_TRUE (turnGainUp (*host));
        EXPECT_TRUE (audio.reachesGain (2.0f));
        EXPECT_TRUE (waitUntil ([&] { return host->countSongChanges() > changes; }));
        EXPECT_TRUE (waitUntil ([&] { return host->getParameter (TestEffect::gain) == 1.0f; })) << "the host's value";
    }
}

TEST_P (Hosts, ASongKeepsEveryValueThatTheHostGaveWhetherOrNotAnEffectRuns)
{
    // The controls of the song make the effect a plain gain. Every parameter has a value of its own in each.
    const auto ofSong = [] (int index) {
        return index == TestEffect::gain ? 0.875f : index <= TestEffect::mute ? 0.0f : index / 256.0f;
    };
    const auto ofOther = [] (int index) {
        return index == TestEffect::gain ? 0.125f : index <= TestEffect::mute ? 1.0f : 0.5f + index / 256.0f;
    };

    const auto setAll = [] (Host& host, auto&& valueOf)
    {
        for (auto index = 0; index < 128; ++index)
            host.setParameter (index, valueOf (index));

        measureGain (host);
    };

    // A block brings the values that the plug-in tells an LV2 host.
    const auto unlike = [] (Host& host, auto&& valueOf)
    {
        measureGain (host);
        juce::StringArray wrong;

        for (auto index = 0; index < 128; ++index)
            if (const auto value = host.getParameter (index); value != valueOf (index))
                wrong.add (juce::String (index) + " is " + juce::String (value));

        return wrong.size() <= 3 ? wrong.joinIntoString (", ")
                                 : juce::String (wrong.size()) + " are wrong: " + wrong[0] + ", " + wrong[1] + "...";
    };

    installPlugin ("MyEffect");

    for (const auto windowClosed : { false, true })
    {
        SCOPED_TRACE (windowClosed ? "after the window has closed" : "while MyEffect runs");
        const auto host = load();

        if (windowClosed)
        {
            // Its first tick writes the projects folder. A window that closes before that is left with its effect.
            const auto opened = platform::projectsFolder().getChildFile ("include/brumo.h");
            opened.deleteFile();
            host->openWindow();
            ASSERT_TRUE (waitUntil ([&] { return opened.exists(); }));
            host->closeWindow();
            ASSERT_EQ (measureGain (*host), 1.0f);
        }

        setAll (*host, ofSong);
        const auto song = host->saveState();
        setAll (*host, ofOther);
        host->restoreState (song);
        EXPECT_EQ (unlike (*host, ofSong), "");

        // Another instance, which runs MyEffect, hears the song at once.
        const auto reopened = load();
        reopened->restoreState (song);
        EXPECT_EQ (measureGain (*reopened), 1.75f);
        EXPECT_EQ (unlike (*reopened, ofSong), "");

        host->openWindow();
        EXPECT_TRUE (RunningAudio (*host).reachesGain (1.75f));
        EXPECT_EQ (unlike (*host, ofSong), "");
    }
}

TEST_P (Hosts, EachControlGetsItsOwnValueBackWhereNamesCannotTellThemApart)
{
    // Thirty-two knobs named "Knob", and a menu whose name has nothing to save it by.
    for (const auto* variant : { "tall", "nameless" })
    {
        SCOPED_TRACE (variant);
        installPlugin ("MyEffect", variant);
        const std::vector<std::pair<int, float>> values {
            { TestEffect::gain, 0.375f }, { TestEffect::mode, 0.5f }, { 3, 0.75f }, { 4, 0.25f }, { 34, 0.625f }
        };

        const auto first = load();

        for (const auto& [index, value] : values)
            first->setParameter (index, value);

        measureGain (*first);
        const auto reopened = load();
        reopened->restoreState (first->saveState());
        measureGain (*reopened);

        for (const auto& [index, value] : values)
            EXPECT_EQ (reopened->getParameter (index), value) << "parameter " << index;
    }
}

TEST_P (Hosts, WhatTheHostMovesWhileNoEffectRunsIsSavedForTheControlAtItsIndexAlone)
{
    installPlugin ("MyEffect", "nameless");
    installPlugin ("SongsOwn", "nameless");

    // The song names another mini plugin than the one that a new instance runs, which then stops.
    const auto reopen = [this] (const juce::MemoryBlock& song)
    {
        std::string bytes (static_cast<const char*> (song.getData()), song.getSize());
        bytes = replacedIn (bytes, R"(plugin="MyEffect")", R"(plugin="SongsOwn")");
        auto host = load();
        host->restoreState ({ bytes.data(), bytes.size() });
        EXPECT_EQ (measureGain (*host), 1.0f);
        return host;
    };

    // As it is heard through its mini plugin once the window has loaded that.
    const auto reachesGain = [this] (const juce::MemoryBlock& song, float gain)
    {
        const auto host = load();
        host->restoreState (song);
        host->openWindow();
        RunningAudio audio (*host);
        return audio.reachesGain (gain);
    };

    const auto first = load();
    first->setParameter (TestEffect::gain, 0.25f);
    measureGain (*first);

    // The menu turns the effect's phase; the toggle after it, which alone has a name, mutes it.
    const auto song = first->saveState();
    const auto moved = reopen (song);
    moved->setParameter (TestEffect::mode, 0.5f);
    measureGain (*moved);
    EXPECT_TRUE (reachesGain (moved->saveState(), -0.5f));

    const auto again = reopen (song);
    again->setParameter (TestEffect::mute, 1.0f);
    measureGain (*again);
    EXPECT_TRUE (reachesGain (again->saveState(), 0.0f));
}

INSTANTIATE_TEST_SUITE_P (, Hosts, testing::Values (Format { "lv2", hostLv2 }, Format { "vst3", hostVst3 }),
                          testing::PrintToStringParamName());

} // namespace
} // namespace ateliq::test
