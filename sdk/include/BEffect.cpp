// What the build compiles in place of an effect's ".k" file.

#include "brumo/source.h"

MINIPLUGIN_FACTORY (Effect, effectCreate, brumo::create<MiniPlugin::Effect>())

#include BRUMO_SOURCE // An error on this line is at the very end of the ".k" file.
