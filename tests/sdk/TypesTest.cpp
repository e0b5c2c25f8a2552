/*
 * Checks the dialect's own types without building a project: unit conversions, phases, function
 * objects, the debug buffer, the console and the cutting of texts to fixed fields.
 */
#include <brumo/console.h>
#include <brumo/debug.h>
#include <brumo/function.h>
#include <brumo/units.h>

#include <cmath>
#include <cstring>
#include <string>

namespace ateliq
{
namespace
{

TEST (Units, PitchesAnOctaveApartGiveExactFrequencies)
{
    for (int octave = -4; octave <= 4; ++octave)
        EXPECT_EQ (brumo::Pitch (69 + 12 * octave)->Frequency, std::ldexp (440.0f, octave));

    // Note 60 lies nine semitones below 69, which is 9/12 = 0.75 of an octave.
    EXPECT_FLOAT_EQ (brumo::Frequency (brumo::Pitch (60)), float (440 * std::pow (2, -0.75)));
}

TEST (Units, DecibelsAndAmplitudesConvertBothWays)
{
    EXPECT_FLOAT_EQ (brumo::dB (-20)->Amplitude, 0.1f);
    // The sign does not count: the level of -10 is that of 10, 20 dB.
    EXPECT_FLOAT_EQ (brumo::Amplitude (-10)->dB, 20);
    EXPECT_FLOAT_EQ (brumo::dB (brumo::Gain (brumo::dB (12))).value, 12);
    EXPECT_FLOAT_EQ (brumo::signal (0.5) * brumo::dB (20), 5);
}

TEST (Units, APhaseWrapsInBothDirections)
{
    brumo::Phase forwards, backwards;

    for (int i = 0; i < 5; ++i)
    {
        // Five quarter turns are 1.25 turns, which wrap to a quarter, 0.5 pi. Backwards, -1.25
        // turns wrap to three quarters, 1.5 pi.
        forwards.advance (brumo::sampleRate / 4);
        backwards.advance (-brumo::sampleRate / 4);
    }

    EXPECT_NEAR (forwards, 0.5 * brumo::pi, 1e-5);
    EXPECT_NEAR (backwards, 1.5 * brumo::pi, 1e-5);
}

TEST (Function, AppliesItsCallableToWhatItIsFed)
{
    const float offset = 10;

    const std::pair<brumo::Function<float>, float> cases[] = {
        { brumo::sqr, 16 }, { brumo::cube, -64 }, { brumo::abs, 4 }, { [=] (float x) { return x + offset; }, 6 },
        { {}, 0 },
    };

    for (auto [function, expected] : cases)
    {
        // The fed value must come out the same through process() as through a direct call. A
        // function without a callable gives 0.
        function.feed (-4);
        function.set (1, 2, brumo::relative { 3 });
        function.process();

        EXPECT_EQ (function.out, expected);
        EXPECT_EQ (function (-4), expected);
    }

    EXPECT_EQ (brumo::signal (-3) >> brumo::sqr >> brumo::sqrt, 3);
}

TEST (DebugBuffer, StartsSilentAndWrapsAround)
{
    brumo::Debug::Buffer buffer;
    buffer[16384 + 5] = 1;

    EXPECT_EQ (buffer[5], 1);
    EXPECT_EQ (buffer[16383], 0);
}

TEST (Console, HandsItsTextOverOnceAndDropsWhatDoesNotFit)
{
    brumo::Console console;
    char text[brumo::Console::capacity + 1];

    console.append ("ab");
    // Of these, 16381 fit behind the "ab", which makes 16383 characters.
    console.append (std::string (20000, 'c').c_str());

    brumo::Console::_lock.lock();
    // A take that finds the lock held gives nothing and must not lose the text, which the next
    // take still hands over whole.
    EXPECT_EQ (console.take (text), 0u) << "another instance is at its console";
    brumo::Console::_lock.unlock();

    EXPECT_EQ (console.take (text), 16383u);
    EXPECT_EQ (text, "ab" + std::string (16381, 'c'));
    EXPECT_EQ (console.take (text), 0u);

    // Fills the text without a terminator and claims an absurd length; take() must limit the
    // length and end the text itself.
    std::memset (console.text, 'x', sizeof (console.text));
    console.length = 0xffffffff;
    console.take (text);
    EXPECT_EQ (text, std::string (16383, 'x'));
}

TEST (Records, ATextThatIsTooLongIsCutBetweenCharacters)
{
    char field[6];

    MiniPlugin::setText (field, "abcdefgh");
    EXPECT_STREQ (field, "abcde");

    // The last character takes three bytes in UTF-8. Two of them would fit before the terminator,
    // but it is dropped whole.
    MiniPlugin::setText (field, "abc\xe2\x82\xac");
    EXPECT_STREQ (field, "abc");
}

} // namespace
} // namespace ateliq
