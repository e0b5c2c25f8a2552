#pragma once

#include "engine/IPlugin.h"
#include "workbench/menus/ComboBox.h"

#include <set>
#include <vector>

namespace ateliq
{

/// Something that can be fed into the mini plugin besides the host's input.
struct AudioSource
{
    enum class Kind { testSound, userSound, impulse, demoPiece };

    Kind kind;
    juce::String name; ///< A resource's file name, or a path below the user's sounds folder.
    juce::File file;   ///< Only the user's own sounds have one.
};

/// Whether the extension is that of a format which can be played.
bool isAudioFile (const juce::File&);

/// The menu of audio sources: test sounds, voices, the user's sounds and the impulse, or the synth's demo pieces.
class AudioSourceMenu final : public ComboBox
{
public:
    AudioSourceMenu (IPlugin::Type edition, const juce::File& userSounds);

    /// Null while nothing is selected.
    const AudioSource* getSelectedSource() const;

private:
    void addSource (juce::PopupMenu&, AudioSource);
    void addEffectSources (const juce::File& userSounds);
    void addAudioFilesToMenu (juce::PopupMenu&, const juce::File& folder, const juce::String& path,
                              std::set<juce::File>& visited);

    std::vector<AudioSource> sources; ///< In the order of their ids, which count from 1.
};

} // namespace ateliq
