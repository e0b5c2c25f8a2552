#pragma once

#include <string_view>

// What a source is, going by the classes that it declares. Only a class's first base counts, and not a private one.
namespace ateliq::Code
{

/// Derived from the dialect's `Effect` or `Synth`: plain, `Mono::` or `Stereo::`.
bool isBEffect (std::string_view text);
bool isBSynth (std::string_view text);

/// Derived from the `Effect` or `Synth` of `DSP::` or of `MiniPlugin::`.
bool isCEffect (std::string_view text);
bool isCSynth (std::string_view text);

} // namespace ateliq::Code
