// Brumo, a dialect of C++ for effects that work one sample at a time.
//
// A ".k" file includes this header and declares a struct with the project's name, which derives from `Effect` (the same
// as `Mono::Effect`) or from `Stereo::Effect`. Nothing here includes a large standard header, which keeps Build quick.
#pragma once

#include "brumo/console.h"
#include "brumo/effect.h"
#include "brumo/function.h"
#include "brumo/maths.h"
#include "brumo/plot.h"
#include "brumo/print.h"

/// The words of the dialect. They come in through a namespace of their own so that a project may be called Gain or
/// Phase, and so that the objects `brumo::sqrt` and `brumo::abs` do not clash with the functions of <cmath>.
namespace brumo::words
{
using namespace maths;

namespace Mono = brumo::Mono;
namespace Stereo = brumo::Stereo;

using brumo::Effect, brumo::Synth, brumo::Control, brumo::Version;
using brumo::Function, brumo::sqr, brumo::cube;
using brumo::Graph, brumo::graph, brumo::Console, brumo::print;
using brumo::Pitch, brumo::Frequency, brumo::Amplitude, brumo::dB, brumo::Gain, brumo::Phase, brumo::Velocity;
using brumo::SampleRate, brumo::sampleRate;
using brumo::signal, brumo::param, brumo::event, brumo::constant, brumo::pi;
} // namespace brumo::words

using namespace brumo::words;
