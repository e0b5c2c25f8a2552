/*
 * Fills a menu with what can be played into the mini plugin, and maps the selected id back to its
 * source. Both editions add their entries through addSource, which keeps the sources vector and
 * the ids in step across the sub-menus. The effect edition also walks the user's sounds folder,
 * with a set of visited folders to end loops. The scan runs once, in the constructor.
 */
#include "window/transport/AudioSourceMenu.h"

#include "engine/TestSounds.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"

namespace ateliq
{
namespace
{

/// Opening a pipe would keep us waiting for a writer.
bool isRegularFile (const juce::File& file)
{
    std::error_code unknown;
    // With an error code, a file that cannot be examined gives false instead of an exception.
    return std::filesystem::is_regular_file (platform::toPath (file), unknown);
}

} // namespace

bool isAudioFile (const juce::File& file)
{
    return file.hasFileExtension ("wav;mp3;flac;aiff;ogg");
}

AudioSourceMenu::AudioSourceMenu (IPlugin::Type edition, const juce::File& userSounds)
{
    if (edition == IPlugin::Type::synth)
    {
        for (const auto* piece : TestSounds::pieces)
            addSource (*getRootMenu(), { AudioSource::Kind::demoPiece, piece, {} });
    }
    else
    {
        addEffectSources (userSounds);
    }

    setColour (backgroundColourId, juce::Colour (0xffb4b4b4));
    setColour (outlineColourId, juce::Colours::black);
    setJustificationType (juce::Justification::centred);
}

const AudioSource* AudioSourceMenu::getSelectedSource() const
{
    const auto id = static_cast<size_t> (getSelectedId());
    // Id 0 means no selection, and id 1 is the first source.
    return id >= 1 && id <= sources.size() ? &sources[id - 1] : nullptr;
}

void AudioSourceMenu::addSource (juce::PopupMenu& menu, AudioSource source)
{
    // Stored before the item is added, so that the new size is its id: the third source gets 3, in
    // whichever sub-menu it appears.
    sources.push_back (std::move (source));
    menu.addItem (static_cast<int> (sources.size()), sources.back().name);
}

void AudioSourceMenu::addEffectSources (const juce::File& userSounds)
{
    auto& menu = *getRootMenu();

    for (const auto* sound : TestSounds::sounds)
        addSource (menu, { AudioSource::Kind::testSound, sound, {} });

    juce::PopupMenu voices;

    for (const auto* voice : TestSounds::voices)
        addSource (voices, { AudioSource::Kind::testSound, voice, {} });

    menu.addSeparator();
    menu.addSubMenu ("Voices", std::move (voices));

    std::set<juce::File> visited;
    addAudioFilesToMenu (menu, userSounds, {}, visited);

    menu.addSeparator();
    addSource (menu, { AudioSource::Kind::impulse, "Plot Impulse Response", {} });
}

void AudioSourceMenu::addAudioFilesToMenu (juce::PopupMenu& menu, const juce::File& folder, const juce::String& path,
                                           std::set<juce::File>& visited)
{
    // Links are followed, but into each folder only once: they may form a loop. A folder whose real place cannot be
    // named could not be told from where we have been.
    const auto place = platform::resolveLinks (folder);

    if (! folder.isDirectory() || ! place || ! visited.insert (*place).second)
        return;

    for (const auto& [file, isDirectory] : platform::listFolder (folder))
    {
        // At the top, path is empty; within "drums" it is "drums/", which names a file
        // "drums/kick.wav".
        const auto name = path + file.getFileName();

        if (isDirectory)
        {
            juce::PopupMenu subMenu;
            addAudioFilesToMenu (subMenu, file, name + "/", visited);

            // A folder without playable files, or one visited before, leaves its sub-menu empty
            // and is not shown.
            if (subMenu.getNumItems() > 0)
                menu.addSubMenu (name, std::move (subMenu));
        }
        else if (isAudioFile (file) && isRegularFile (file))
        {
            addSource (menu, { AudioSource::Kind::userSound, name, file });
        }
    }
}

} // namespace ateliq
