// The processor's operations on the synth edition's demo song.

#include "engine/PluginAudioProcessor.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cstdio>

namespace ateliq
{
namespace
{

const Piece& pieceOf (const DemoSong& song)
{
    // A piece number outside the table is clamped, so -1 picks the first entry and one past the
    // end picks the last.
    return PIECE[std::min (static_cast<size_t> (std::max (song.piece, 0)), PIECE.size() - 1)];
}

double startOfBar (int bar, const DemoSong& song)
{
    return Automation::Time { .bar = bar }.time (pieceOf (song));
}

} // namespace

void PluginAudioProcessor::loadMIDI (const char* fileName)
{
    const auto file = platform::resourcesFolder().getChildFile (juce::String::fromUTF8 (fileName));

    if (const auto stream = file.existsAsFile() ? file.createInputStream() : nullptr)
        loadMIDI (*stream);
    else
        std::puts ("ERROR: MIDI file not found.");
}

void PluginAudioProcessor::loadMIDI (juce::InputStream& stream)
{
    // Held across reading and conversion, so no other holder of this lock meets a half-read song
    // or times still in ticks.
    const juce::ScopedLock locked (demoSong.midiLock);
    demoSong.midiFile.clear();
    demoSong.midiFile.readFrom (stream);
    demoSong.midiFile.convertTimestampTicksToSeconds();
}

void PluginAudioProcessor::setPosition (double seconds)
{
    demoSong.position = seconds;
    transportSource.setPosition (seconds);
}

void PluginAudioProcessor::setCurrentBar (int bar)
{
    setPosition (startOfBar (bar, demoSong));

    // For a piece whose flag is 0 only the position moves, and the controls stay as they are.
    if (pieceOf (demoSong).flag == 0)
        return;

    // Records are applied in table order, so the last one for a controller wins. One that lies in
    // the target bar itself is left out.
    for (const auto& record : automation())
        if (record.time.bar < bar)
            setAutomation (record);

    announceValues();
}

void PluginAudioProcessor::setCycle (int startBar, int endBar)
{
    demoSong.cycleStart = startOfBar (startBar, demoSong);
    demoSong.cycleEnd = startOfBar (endBar, demoSong);
}

void PluginAudioProcessor::setAutomation (const Automation& record)
{
    const auto value = static_cast<float> (record.value);

    // The controller number doubles as the parameter index. Controller 7 reaches full scale at
    // 100, so 50 gives 0.5 and 120 is capped at 1.0, while 127 is full scale for the others.
    switch (record.controller)
    {
        case 5:
        case 6:
        case 8: setParameter (record.controller, value / 127.0f); break;
        case 7: setParameter (record.controller, std::min (value / 100.0f, 1.0f)); break;
        default: break;
    }
}

} // namespace ateliq
