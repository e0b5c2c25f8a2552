// What the build compiles in place of an effect's ".k" file.

#include "brumo/source.h"

MINIPLUGIN_FACTORY (Effect, effectCreate, brumo::create<BrumoProject>())
