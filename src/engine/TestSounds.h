#pragma once

#include <array>

// The names of the sounds and pieces in the resources folder, in the order of the audio-source menu.
namespace ateliq::TestSounds
{

/// Each of these loops without a click.
inline constexpr std::array sounds { "acousticguitar.wav", "ainttalkinboutcode.wav", "constanttone.wav",
                                     "drumpattern.wav",    "drumwithnoise.wav",      "drumwithreverb.wav",
                                     "electricguitar.wav", "leftrightEP.wav",        "leftrightsynth.wav",
                                     "mandolin.wav",       "metronome.wav",          "sawtooth.wav",
                                     "sine.wav",           "stereosynth.wav" };

inline constexpr std::array voices { "Ada.wav",   "Bruno.wav", "Clara.wav", "Dylan.wav", "Elena.wav",
                                     "Felix.wav", "Greta.wav", "Hugo.wav",  "Iris.wav" };

/// The synth edition's demo pieces, in the order of `PIECE`.
inline constexpr std::array pieces { "Skipping Stones.mid", "Harbour Lights.mid", "Night Shift.mid" };

/// The one piece that has a recording to go with it, and that recording.
inline constexpr int renderedPiece = 1;
inline constexpr auto rendering = "Harbour Lights.mp3";

} // namespace ateliq::TestSounds
