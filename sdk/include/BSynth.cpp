// What the build compiles in place of a synth's ".k" file.

#include "brumo/source.h"

MINIPLUGIN_FACTORY (Synth, synthCreate, static_cast<MiniPlugin::Synth*> (brumo::create<BrumoProject>()))
