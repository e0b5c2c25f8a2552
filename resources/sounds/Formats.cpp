/*
 * Turns a loop into a WAV file and a song into a MIDI file, both as strings of bytes. Small
 * helpers encode numbers in the order that each format wants and wrap content in chunks headed by
 * a name and a length. Since a chunk's length precedes its content, the content is built first and
 * wrapped last.
 */
#include "Formats.h"

#include <set>
#include <utility>

namespace sounds
{
namespace
{

std::string littleEndian (int bytes, long value)
{
    std::string result;

    // Keeps just the lowest bytes, so a negative sample comes out in two's complement: -2 in two
    // bytes is FE FF.
    for (int i = 0; i < bytes; ++i)
        result += static_cast<char> (value >> (8 * i));

    return result;
}

std::string bigEndian (int bytes, long value)
{
    const auto reversed = littleEndian (bytes, value);
    return { reversed.rbegin(), reversed.rend() };
}

/// Seven bits to a byte, with the eighth set in all but the last.
std::string variableLength (long value)
{
    // Zero still takes one byte. 480 becomes 83 60, as 480 = 3 * 128 + 96. The value must not be
    // negative.
    std::string result (1, static_cast<char> (value & 0x7F));

    while ((value >>= 7) > 0)
        result.insert (0, 1, static_cast<char> (value | 0x80));

    return result;
}

std::string riffChunk (const char* name, const std::string& content)
{
    // RIFF wants chunks of even length, which holds here without padding: the format takes 16
    // bytes and each frame 4.
    return name + littleEndian (4, std::ssize (content)) + content;
}

std::string midiChunk (const char* name, const std::string& content)
{
    return name + bigEndian (4, std::ssize (content)) + content;
}

std::string metaEvent (char type, const std::string& content)
{
    return std::string { '\xFF', type } + variableLength (std::ssize (content)) + content;
}

} // namespace

std::string wavFile (const Loop& loop)
{
    constexpr long pcm = 1, channels = 2, bytesPerFrame = 4, rate = static_cast<long> (sampleRate);
    std::string frames;

    // Left and right alternate. Samples have to lie within -1 and 1, since a larger one would wrap
    // round to the opposite sign in 16 bits.
    for (size_t i = 0; i < loop.size(); ++i)
        for (const auto& channel : loop.channels)
            frames += littleEndian (2, std::lround (channel[i] * 32767));

    const auto format = littleEndian (2, pcm) + littleEndian (2, channels) + littleEndian (4, rate)
                        + littleEndian (4, rate * bytesPerFrame) + littleEndian (2, bytesPerFrame)
                        + littleEndian (2, 16);

    return riffChunk ("RIFF", "WAVE" + riffChunk ("fmt ", format) + riffChunk ("data", frames));
}

std::string midiFile (const Song& song)
{
    constexpr int ticksPerQuarter = 480;
    constexpr char noteOff = '\x80', noteOn = '\x90', setTempo = 0x51, setMetre = 0x58, endOfTrack = 0x2F;

    // An integer division, so the steps per quarter have to divide 480: 2 give 240 ticks and 4
    // give 120.
    const auto ticksPerStep = ticksPerQuarter / song.stepsPerQuarter;
    const auto tickOf = [&] (double step) { return std::lround (step * ticksPerStep); };

    // In this order, a note ends before the next one at the same tick begins.
    std::set<std::pair<long, std::string>> events;

    for (const auto& note : together (song.melody, song.accompaniment).notes)
    {
        events.insert ({ tickOf (note.start),
                         { noteOn, static_cast<char> (note.pitch), static_cast<char> (note.velocity * 112) } });
        events.insert ({ tickOf (note.start + note.length), { noteOff, static_cast<char> (note.pitch), 64 } });
    }

    // MIDI states the metre's unit as a power of two: 2 steps per quarter give 3, for eighths, and
    // 4 give 4, for sixteenths.
    const auto stepAsPowerOfTwo = static_cast<char> (std::log2 (4 * song.stepsPerQuarter));
    // Its first byte, FF, sorts behind the note events, so the track ends after the notes that
    // stop on the last tick.
    events.insert ({ tickOf (song.melody.steps), metaEvent (endOfTrack, {}) });

    // Tempo and metre are written ahead of the sorted events, because their FF would put them
    // behind the notes at tick 0. The tempo is in microseconds per quarter: 120 a minute gives
    // 500000.
    auto track = variableLength (0) + metaEvent (setTempo, bigEndian (3, std::lround (60e6 / song.tempo)))
                 + variableLength (0)
                 + metaEvent (setMetre, { static_cast<char> (song.stepsPerBar), stepAsPowerOfTwo, 24, 8 });
    long now = 0;

    // MIDI stores the time since the previous event, which `exchange` hands back while it moves
    // `now` on.
    for (const auto& [tick, message] : events)
        track += variableLength (tick - std::exchange (now, tick)) + message;

    return midiChunk ("MThd", bigEndian (2, 0) + bigEndian (2, 1) + bigEndian (2, ticksPerQuarter))
           + midiChunk ("MTrk", track);
}

} // namespace sounds
