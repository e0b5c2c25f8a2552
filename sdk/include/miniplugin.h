// Effects in plain C++, which work a block at a time.
//
// Derive a class from `DSP::Effect`, override `process`, and end the ".cpp" file with `MINIPLUGIN_EFFECT (Name)`.
// `MiniPlugin::Effect` will do as well, for those who would rather fill in the records themselves.
#pragma once

#include "brumo/base.h"
#include "brumo/plot.h"
#include "brumo/print.h"
#include "miniplugin/export.h"
#include "miniplugin/private.h"

namespace DSP
{

using brumo::Control;
using brumo::graph;
using brumo::print;
using brumo::sampleRate;

/// An effect that declares its controls, groups and presets just as one in the dialect does.
struct Effect : brumo::EffectBase<MiniPlugin::Effect>
{
};

/// An effect that is also told of notes, through `noteOn` and `noteOff`.
struct Synth : brumo::EffectBase<MiniPlugin::Synth>
{
};

} // namespace DSP
