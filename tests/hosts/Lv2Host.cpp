/*
 * Plays the part of an LV2 host for the tests, with lilv to find, run and save the plug-in. A
 * value set by a test waits until the next block, goes to the plug-in as a patch message in an
 * event buffer, and the messages that come back update the host's copy of the values. The window
 * is loaded from the bundle's UI library and works on the same instance. One lock keeps blocks,
 * restored states and access to the values apart, because audio may run on a thread of its own.
 */
#include "Host.h"

#include "platform/SharedLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

namespace ateliq::test
{
namespace
{

const std::string pluginUri = "https://brumo.example/effect-ateliq";

/// Takes charge of something that lilv has made, which must be there.
template <typename Object>
auto own (Object* object, void (*release) (Object*), const char* what)
{
    // Thrown before there is an owner, so a constructor that fails here releases just the members
    // made before.
    if (object == nullptr)
        throw std::runtime_error (std::string ("lilv gave no ") + what);

    return std::unique_ptr<Object, void (*) (Object*)> (object, release);
}

// With a plain function as its deleter, such a pointer has no default constructor, so it has to be
// initialised, here through own.
template <typename Object>
using Owned = std::unique_ptr<Object, void (*) (Object*)>;

/// Gives each URI a number.
class UriTable
{
public:
    // The number is the URI's position plus one, because LV2 reserves 0 for no URI: the first gets
    // 1, the second 2, and a known one gets its old number again.
    LV2_URID operator() (const std::string& uri)
    {
        const std::scoped_lock locked (lock);

        if (std::find (uris.begin(), uris.end(), uri) == uris.end())
            uris.push_back (uri);

        return static_cast<LV2_URID> (std::find (uris.begin(), uris.end(), uri) - uris.begin()) + 1;
    }

    // LV2 takes plain C functions, so the table travels along as the handle. It must therefore
    // stay at its address while a plug-in uses the map.
    LV2_URID_Map map { this, [] (void* self, const char* uri) { return (*static_cast<UriTable*> (self)) (uri); } };
    LV2_URID_Unmap unmap { this, [] (void* self, LV2_URID id) { return static_cast<UriTable*> (self)->uriOf (id); } };

private:
    const char* uriOf (LV2_URID id)
    {
        const std::scoped_lock locked (lock);
        return uris.at (id - 1).c_str();
    }

    std::mutex lock;
    // A deque, because adding to its end leaves the strings where they are. The pointers given out
    // by uriOf stay valid after the lock is released.
    std::deque<std::string> uris;
};

/// The plug-in's own window, inside one of the host's.
class Lv2Window final : private juce::Component, private juce::Timer
{
public:
    Lv2Window (const LilvPlugin& plugin, LV2_Handle instance, LV2_URID_Map& map)
    {
        // The binary's node belongs to this collection, which has to live until the path has been
        // taken from it.
        const auto uis = own (lilv_plugin_get_uis (&plugin), lilv_uis_free, "window");
        const auto* binary = lilv_ui_get_binary_uri (lilv_uis_get (uis.get(), lilv_uis_begin (uis.get())));
        const auto path = own<void> (lilv_file_uri_parse (lilv_node_as_uri (binary), nullptr), lilv_free, "path");

        library.open (juce::File (juce::String::fromUTF8 (static_cast<const char*> (path.get()))));
        descriptor = reinterpret_cast<LV2UI_DescriptorFunction> (library.find ("lv2ui_descriptor").address) (0);

        // The native window exists once the component is on the desktop, and its handle is needed
        // below as the parent.
        setSize (640, 800);
        addToDesktop (0);
        setVisible (true);

        // Instance access hands the window the running instance itself, so both must be in the
        // same process.
        const LV2_Feature parent { LV2_UI__parent, getWindowHandle() }, access { LV2_INSTANCE_ACCESS_URI, instance },
            mapping { LV2_URID__map, &map };
        const LV2_Feature* const features[] { &parent, &access, &mapping, nullptr };

        LV2UI_Widget widget = nullptr;
        handle = descriptor->instantiate (descriptor, pluginUri.c_str(), "", nullptr, nullptr, &widget, features);
        startTimer (10);
    }

    // Runs before the members are destroyed, while the library that holds the cleanup code is
    // still open.
    ~Lv2Window() override { descriptor->cleanup (handle); }

    using juce::Component::getScreenPosition;

private:
    // An LV2 window has no message loop of its own here: it handles its events when the host calls
    // idle, every 10 ms.
    void timerCallback() override
    {
        static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface))->idle (handle);
    }

    platform::SharedLibrary library;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle handle = nullptr;
};

class Lv2Host final : public Host
{
public:
    // The event buffers keep their place for the host's whole life, so they are connected once,
    // and before the first run. The audio ports follow in each block.
    Lv2Host (const juce::File& bundle, double sampleRate)
        : plugin (findPlugin (bundle)),
          instance (own (lilv_plugin_instantiate (plugin, sampleRate, features), lilv_instance_free, "instance"))
    {
        connect ("in", events.data());
        connect ("out", replies.data());
        lilv_instance_activate (instance.get());
    }

    // The window holds the instance's handle, so it goes first. The instance itself is freed
    // later, with the members.
    ~Lv2Host() override
    {
        closeWindow();
        lilv_instance_deactivate (instance.get());
    }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        const std::scoped_lock locked (lock);

        // The buffer may be another one each time. Input and output get the same pointer, which
        // makes the processing in place: channel 0 is both audio_in_1 and audio_out_1.
        for (const auto channel : { 0, 1 })
            for (const std::string side : { "audio_in_", "audio_out_" })
                connect (side + std::to_string (channel + 1), buffer.getWritePointer (channel));

        // The order matters: events are written before the run and replies read after it. In
        // between, the header of the replies must state the room for them, 4096 * 8 - 8 = 32760
        // bytes, since the plug-in overwrites it with what it has written.
        writeEvents();
        *reinterpret_cast<LV2_Atom*> (replies.data()) = { sizeof (replies) - sizeof (LV2_Atom), 0 };
        lilv_instance_run (instance.get(), static_cast<uint32_t> (buffer.getNumSamples()));
        readReplies();
    }

    int getNumParameters() override
    {
        // Counts what the bundle's description lists as writable, without asking the instance.
        const auto writable =
            own (lilv_plugin_get_value (plugin, node (LV2_PATCH__writable).get()), lilv_nodes_free, "parameters");
        return static_cast<int> (lilv_nodes_size (writable.get()));
    }

    juce::String getParameterName (int index) override
    {
        auto* label =
            lilv_world_get (world.get(), node (parameterUri (index)).get(), node (LILV_NS_RDFS "label").get(), nullptr);
        return lilv_node_as_string (own (label, lilv_node_free, "label").get());
    }

    float getParameter (int index) override
    {
        const std::scoped_lock locked (lock);
        // A parameter that was neither set nor announced yet reads as 0.
        return values[urid (parameterUri (index))];
    }

    void setParameter (int index, float value) override
    {
        const std::scoped_lock locked (lock);
        // The copy changes at once, the plug-in with the next block. Of several values set between
        // two blocks, the last one is sent: after 0.25 and 0.5, just 0.5.
        values[urid (parameterUri (index))] = pending[urid (parameterUri (index))] = value;
    }

    juce::MemoryBlock saveState() override
    {
        const auto state = own (lilv_state_new_from_instance (plugin, instance.get(), &urid.map, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr, nullptr, 0, features),
                                lilv_state_free, "state");
        const auto text =
            own<void> (lilv_state_to_string (world.get(), &urid.map, &urid.unmap, state.get(), "urn:song", nullptr),
                       lilv_free, "text");

        // The block takes a copy, without the terminating zero, before the text is freed.
        return { text.get(), std::strlen (static_cast<const char*> (text.get())) };
    }

    void restoreState (const juce::MemoryBlock& text) override
    {
        // Parsed before the lock is taken, so that audio waits for the restoring alone.
        const auto state = own (lilv_state_new_from_string (world.get(), &urid.map, text.toString().toRawUTF8()),
                                lilv_state_free, "state");

        const std::scoped_lock locked (lock);
        // This leaves the host's values as they are. What the plug-in announces about the new
        // state arrives with the replies to a later block.
        lilv_state_restore (state.get(), instance.get(), nullptr, nullptr, 0, features);
    }

    // A window that is still open is destroyed before the new one is made.
    void openWindow() override { window.emplace (*plugin, lilv_instance_get_handle (instance.get()), urid.map); }
    void closeWindow() override { window.reset(); }
    juce::Point<int> getWindowPosition() override { return window->getScreenPosition(); }

    // Counts from the making of this host, so a test compares two readings.
    int countSongChanges() override
    {
        const std::scoped_lock locked (lock);
        return stateChanges;
    }

private:
    // Index 0 gives ":parameter001" and index 127 ":parameter128".
    static std::string parameterUri (int index)
    {
        return pluginUri + juce::String::formatted (":parameter%03d", index + 1).toStdString();
    }

    Owned<LilvNode> node (const std::string& uri)
    {
        return own (lilv_new_uri (world.get(), uri.c_str()), lilv_node_free, "URI");
    }

    // Called while the members are being initialised, so the world and the ports must be declared
    // before the plug-in. The result belongs to the world.
    const LilvPlugin* findPlugin (const juce::File& bundle)
    {
        // lilv expects the URI of a bundle to end with a slash.
        const auto path = bundle.getFullPathName() + "/";
        const auto uri = own (lilv_new_file_uri (world.get(), nullptr, path.toRawUTF8()), lilv_node_free, "URI");
        lilv_world_load_bundle (world.get(), uri.get());

        const auto* found = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), node (pluginUri).get());

        if (found == nullptr)
            throw std::runtime_error ("There is no plug-in in " + path.toStdString());

        // Ports are connected by number, which the order in the bundle decides, so their symbols
        // are kept for looking them up.
        for (uint32_t index = 0; index < lilv_plugin_get_num_ports (found); ++index)
            ports[lilv_node_as_string (lilv_port_get_symbol (found, lilv_plugin_get_port_by_index (found, index)))] =
                index;

        return found;
    }

    // Throws if the plug-in has no port with that symbol.
    void connect (const std::string& symbol, void* data)
    {
        lilv_instance_connect_port (instance.get(), ports.at (symbol), data);
    }

    void writeEvents()
    {
        LV2_Atom_Forge forge;
        LV2_Atom_Forge_Frame sequence, message;
        lv2_atom_forge_init (&forge, &urid.map);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (events.data()), sizeof (events));
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);

        // Taking the map out leaves it empty, so each value is sent once. With nothing pending,
        // the sequence is still written, which clears the events of the block before.
        for (const auto& [parameter, value] : std::exchange (pending, {}))
        {
            // Frame 0 makes the value count from the start of the block.
            lv2_atom_forge_frame_time (&forge, 0);
            lv2_atom_forge_object (&forge, &message, 0, urid (LV2_PATCH__Set));
            lv2_atom_forge_key (&forge, urid (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, parameter);
            lv2_atom_forge_key (&forge, urid (LV2_PATCH__value));
            lv2_atom_forge_float (&forge, value);
            lv2_atom_forge_pop (&forge, &message);
        }

        // Popped after the messages inside it, as forge frames are nested.
        lv2_atom_forge_pop (&forge, &sequence);
    }

    void readReplies()
    {
        LV2_ATOM_SEQUENCE_FOREACH (reinterpret_cast<const LV2_Atom_Sequence*> (replies.data()), event)
        {
            const auto* message = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

            // The pointer above is a mere cast, to be read once the type has shown that the event
            // is an object.
            if (event->body.type != urid (LV2_ATOM__Object))
                continue;

            if (message->body.otype == urid (LV2_STATE__StateChanged))
                ++stateChanges;

            if (message->body.otype != urid (LV2_PATCH__Set))
                continue;

            const LV2_Atom_URID* parameter = nullptr;
            const LV2_Atom_Float* value = nullptr;
            lv2_atom_object_get (message, urid (LV2_PATCH__property), &parameter, urid (LV2_PATCH__value), &value, 0);
            // Replaces the host's own copy too, so an echo from the plug-in can overwrite a value
            // set since.
            values[parameter->body] = value->body;
        }
    }

    // Comes first because the options below already ask it for numbers while they are initialised.
    UriTable urid;
    // The second entry stays zero and ends the list, as the null pointer does for the features.
    LV2_Options_Option options[2] { { LV2_OPTIONS_INSTANCE, 0, urid (LV2_BUF_SIZE__maxBlockLength), sizeof (int),
                                      urid (LV2_ATOM__Int), &maximumBlockSize } };
    const LV2_Feature mapping { LV2_URID__map, &urid.map }, withOptions { LV2_OPTIONS__options, options },
        bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* const features[4] { &mapping, &withOptions, &bounded, nullptr };

    // The order of these members is the order of making: world, ports, plug-in, instance. They go
    // in reverse, so the window and the instance are gone before the world.
    const Owned<LilvWorld> world = own (lilv_world_new(), lilv_world_free, "world");
    std::map<std::string, uint32_t> ports;
    const LilvPlugin* const plugin;
    const Owned<LilvInstance> instance;
    std::optional<Lv2Window> window;

    /// A state may not be restored during a block.
    std::mutex lock;
    // Made of 64-bit words because LV2 atoms must be aligned to 8 bytes.
    std::array<uint64_t, 4096> events {}, replies {};
    std::map<LV2_URID, float> values, pending;
    int stateChanges = 0;
};

} // namespace

std::unique_ptr<Host> hostLv2 (const juce::File& bundle, double sampleRate)
{
    return std::make_unique<Lv2Host> (bundle, sampleRate);
}

} // namespace ateliq::test
