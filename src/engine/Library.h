#pragma once

#include "platform/SharedLibrary.h"

#include <juce_core/juce_core.h>
#include <miniplugin/records.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace ateliq
{

/// A mini plugin's library: finds the file, opens a private copy, and calls its functions, letting no exception out.
class Library
{
public:
    /// What went wrong last. The workbench polls it.
    enum class Error {
        none = 0,
        notFound = 1,
        listFailed = 2,
        loadFailed = 3,
        createFailed = 4,
        missingFunction = 6,
        destroyFailed = 7,
        unloadFailed = 8,
        crashed = 9,
        incompatibleVersion = 10,
        timedOut = 11
    };

    using ShowWarning = std::function<void (const juce::String& title, const juce::String& text)>;

    explicit Library (ShowWarning);

    /// Written by the audio thread and the message thread.
    std::atomic<Error> error = Error::none;

    /// Whether effects or synths are looked for.
    bool isEffect = true;

    /// The mini plugin's name, without the extension.
    juce::String name;

    const ShowWarning showWarning;

    /// Where mini plugins are installed: the "build" folder.
    static juce::File getPluginFolder();

    /// The library file that a name stands for. There is none for a name that would lead out of the folder.
    static juce::File getPluginPath (const juce::String& name);
    juce::File getPluginPath() const { return getPluginPath (name); }

    /// Lets the library of that name be loaded again after its load has killed a process. See `loadFailure`.
    static void forgiveCrash (const juce::String& name);

    /// Why the last load has left no effect running. Message thread.
    struct LoadFailure
    {
        /// `none` after a load that worked. `crashed` when it was not tried, because the library's last load killed
        /// its process and nobody has asked for it since: nothing is stored in `error` then.
        Error error = Error::none;

        /// The loader's or the exception's own words, where there are any.
        juce::String detail;
    };

    LoadFailure loadFailure;

    /// Replaces the list by the names of the installed mini plugins.
    void listPlugins (juce::StringArray&) const;
    bool isPlugin (const juce::File&) const;

    /// Closes what is open, clears the error, and opens a fresh copy of the file. A failure leaves the loader's words
    /// in `loadFailure`.
    bool load (const juce::File&);
    void close();
    bool isOpen() const { return handle.isOpen(); }

    /// True while what is open is the file that is installed for `name` now, not an older build of it.
    bool isCurrent() const { return handle.isFreshCopyOf (getPluginPath()); }

    /// There is none when the function is missing or throws.
    std::optional<MiniPlugin::Version> getVersion() const;

    /// Null when it fails, which stores `createFailed` and leaves the reason in `loadFailure`.
    MiniPlugin::Effect* createEffect (float sampleRate);
    void destroy (MiniPlugin::Effect*);

    // These three store and return `missingFunction` or `crashed` when they fail.
    Error process (MiniPlugin::Effect*, const float* const* inputs, float* const* outputs, int numSamples);
    Error onControl (MiniPlugin::Effect*, int index, float value);
    Error onPreset (MiniPlugin::Effect*, int index);

    /// A null destination is not wanted. A failure is returned but not stored.
    Error getDebugData (MiniPlugin::Effect*, const float** audio, int* count, brumo::Graph**, brumo::Console**);

private:
    /// An exported function, looked up once per load because a look-up takes the loader's lock.
    template <typename Signature>
    struct Export
    {
        void find (const platform::SharedLibrary&, const char* symbol);

        /// True once per load, so that a lasting fault is not printed on every block.
        bool isFirstComplaint() { return ! complained.exchange (true); }

        Signature* function = nullptr;
        std::string loaderError;
        std::atomic<bool> complained = false;
    };

    template <typename Signature, typename... Arguments>
    Error call (Export<Signature>&, const char* label, Arguments...);

    platform::SharedLibrary handle;

    struct
    {
        Export<MiniPlugin::exports::getVersion> getVersion;
        Export<MiniPlugin::exports::effectCreate> effectCreate;
        Export<MiniPlugin::exports::effectDestroy> effectDestroy;
        Export<MiniPlugin::exports::effectProcess> effectProcess;
        Export<MiniPlugin::exports::effectOnControl> effectOnControl;
        Export<MiniPlugin::exports::effectOnPreset> effectOnPreset;
        Export<MiniPlugin::exports::getDebugData> getDebugData;
    } exports;
};

} // namespace ateliq
