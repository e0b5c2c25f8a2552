/*
 * Instantiates the effect templates explicitly for `MiniPlugin::Effect` and defines the shared
 * debug buffer.
 */
#include "../brumo/effect.h"

namespace brumo
{

template struct EffectBase<MiniPlugin::Effect>;
template struct SampleBySample<MiniPlugin::Effect, signal>;
template struct SampleBySample<MiniPlugin::Effect, Stereo::signal>;

Debug::Buffer Debug::buffer;

} // namespace brumo
