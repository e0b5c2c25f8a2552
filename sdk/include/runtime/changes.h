// How an effect hears of what happens to its controls.
//
// The host changes values without notice, and sends what notices it does from any thread. So a notice only leaves a
// mark, and at the start of each block the audio thread looks for marks and for values that have moved.
#pragma once

#include "../miniplugin/effect.h"

#pragma GCC visibility push(hidden)

namespace MiniPlugin
{

/// What the effect sees of a value: in range, 0 or 1 for a toggle, and a whole number for a menu.
float readingOf (const Control&, float value);

/// Any thread.
void noteControl (Effect&, int index);
void notePreset (int index);

/// Tells the effect of every control, as if each had just been moved.
void deliverEverything (Effect&);

/// Tells the effect of what has happened since the last block.
void deliverChanges (Effect&);

} // namespace MiniPlugin

#pragma GCC visibility pop
