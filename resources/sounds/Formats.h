#pragma once

#include "Loop.h"
#include "Pieces.h"

#include <string>

// The bytes of the files.
namespace sounds
{

/// With 16 bits.
std::string wavFile (const Loop&);

/// With one track, on the first channel.
std::string midiFile (const Song&);

} // namespace sounds
