/*
 * Turns short strings of music into lists of timed notes, then joins, layers or reshapes those
 * lists. Tunes and accompaniments share one reader and differ only in how a word becomes pitches,
 * while drum hits are read separately. The step count travels with the notes because rests leave
 * no note behind: joining and layering rely on it, and the reshaping functions leave it alone.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sounds
{
namespace
{

constexpr double loud = 1.0, plain = 0.8, soft = 0.45;

std::vector<std::string> split (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream (text);

    for (std::string part; std::getline (stream, part, separator);)
        if (! part.empty())
            parts.push_back (part);

    return parts;
}

std::vector<int> pitchesOf (const std::string& names)
{
    std::vector<int> pitches;

    for (const auto& name : split (names, '+'))
    {
        // A letter's place in the string is its distance in semitones from C, with gaps for the
        // black keys. Bb2 gives 12 * 3 + 11 - 1 = 46, and C4 gives 60.
        const auto semitone = static_cast<int> (std::string_view ("C D EF G A B").find (name.front()));
        const auto accidental = name.at (1) == '#' ? 1 : name[1] == 'b' ? -1 : 0;
        pitches.push_back (12 * (name.back() - '0' + 1) + semitone + accidental);
    }

    return pitches;
}

/// `lookUp` gives the pitches that a word stands for in a bar.
Score read (int stepsPerBar, const std::string& words, auto&& lookUp)
{
    Score score;
    // Index of the first note that a "-" lengthens. A rest moves it past the last note, so a "-"
    // after a rest only extends the rest.
    size_t firstHeld = 0;

    // The added bar line makes the length check cover the last bar even when the text does not end
    // with one.
    for (const auto& word : split (words + " |", ' '))
    {
        if (word == "|")
        {
            if (score.steps % stepsPerBar != 0)
                throw std::invalid_argument ("A bar has the wrong length in: " + words);

            continue;
        }

        if (word != "-")
            firstHeld = score.notes.size();

        if (word != "-" && word != ".")
        {
            const auto velocity = word.ends_with ('!') ? loud : word.ends_with ('?') ? soft : plain;

            for (const auto pitch : lookUp (word.substr (0, word.find_first_of ("!?")), score.steps / stepsPerBar))
                score.notes.push_back ({ static_cast<double> (score.steps), 0, pitch, velocity });
        }

        for (auto i = firstHeld; i < score.notes.size(); ++i)
            ++score.notes[i].length;

        ++score.steps;
    }

    return score;
}

} // namespace

Score tune (int stepsPerBar, const std::string& words)
{
    return read (stepsPerBar, words, [] (const std::string& word, int) { return pitchesOf (word); });
}

Score accompany (int stepsPerBar, const std::string& chords, const std::string& pattern)
{
    auto chordOfBar = split (chords, ' ');
    std::erase (chordOfBar, "|");

    const auto bars = split (pattern, '|');
    std::string words;

    for (size_t bar = 0; bar < chordOfBar.size(); ++bar)
        words += bars[bar % bars.size()] + " | ";

    const auto lookUp = [&] (const std::string& digits, int bar)
    {
        const auto chord = pitchesOf (chordOfBar.at (static_cast<size_t> (bar)));
        std::vector<int> pitches;

        // Under C3+G3+E4, "12" gives 55 and 64. A digit past the chord's last note throws.
        for (const auto digit : digits)
            pitches.push_back (chord.at (static_cast<size_t> (digit - '0')));

        return pitches;
    };

    return read (stepsPerBar, words, lookUp);
}

Score rhythm (const std::string& hits)
{
    Score score;

    for (const auto hit : hits)
    {
        if (hit != '.' && hit != ' ')
        {
            const auto velocity = hit == 'X' ? loud : hit == 'o' ? soft : plain;
            score.notes.push_back ({ static_cast<double> (score.steps), 1, 0, velocity });
        }

        if (hit != ' ')
            ++score.steps;
    }

    return score;
}

Score operator+ (Score first, const Score& second)
{
    for (auto note : second.notes)
    {
        note.start += first.steps;
        first.notes.push_back (note);
    }

    first.steps += second.steps;
    return first;
}

Score repeated (int times, const Score& score)
{
    return times == 0 ? Score() : repeated (times - 1, score) + score;
}

Score together (Score first, const Score& second)
{
    if (first.steps != second.steps)
        throw std::invalid_argument ("Two parts that play together differ in length");

    first.notes.insert (first.notes.end(), second.notes.begin(), second.notes.end());
    return first;
}

Score ringing (int stepsPerBar, Score score)
{
    for (auto& note : score.notes)
    {
        // The bar is the one in which the written note ends: in bars of 8, a note at 6 held for 4
        // steps rings to 16, not 8.
        auto end = std::ceil ((note.start + note.length) / stepsPerBar) * stepsPerBar;

        for (const auto& other : score.notes)
            if (other.pitch == note.pitch && other.start > note.start)
                end = std::min (end, other.start);

        note.length = end - note.start;
    }

    return score;
}

Score strummed (double stepsApart, Score score)
{
    auto chordStart = -1.0, delay = 0.0;

    for (auto& note : score.notes)
    {
        // Only neighbours in the list count as one chord. The start is remembered before the delay
        // is added, so three notes at 4, set 0.1 apart, begin at 4, 4.1 and 4.2. Each still ends
        // where it did.
        delay = note.start == chordStart ? delay + stepsApart : 0;
        chordStart = note.start;
        note.start += delay;
        note.length -= delay;
    }

    return score;
}

Score swung (double amount, Score score)
{
    // Steps count from 0, so 1, 3 and so on move. Lengths stay, so a moved note also ends later.
    for (auto& note : score.notes)
        if (static_cast<int> (note.start) % 2 == 1)
            note.start += amount;

    return score;
}

} // namespace sounds
