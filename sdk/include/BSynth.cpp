// What the build compiles in place of a synth's ".k" file.

#include "brumo/source.h"

MINIPLUGIN_FACTORY (Synth, synthCreate, brumo::create<MiniPlugin::Synth>())

#include BRUMO_SOURCE // An error on this line is at the very end of the ".k" file.
