/*
 * Hosts the built LV2 plug-in through lilv for the tests. UridTable hands out the URIDs that lilv
 * and the plug-in map through, BuiltBundle loads the bundle into a lilv world and finds the
 * plug-in, and HostedInstance instantiates it with URID, options and bounded-block features,
 * connects each port to buffers it owns and runs it in blocks. Parameter changes and value
 * requests are forged as patch messages into the input sequence before a block, and the patch:Set
 * messages the plug-in writes to its output sequence are read back after it. States pass through
 * lilv as Turtle carrying the framework's base64 state string.
 */
#include "LilvHost.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/atom/util.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hosttest
{
    // Both handles point at this table, so the map and unmap features work only while the table
    // stays alive at this address.
    UridTable::UridTable()
    {
        map.handle = this;
        map.map = [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridTable*> (h)->toUrid (uri); };
        unmap.handle = this;
        unmap.unmap = [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridTable*> (h)->toUri (urid); };
    }

    // Linear search; a URID is the URI's index plus one, so 0 is never handed out. Example: the
    // first new URI gets 1, the next new one 2, and asking for the first again returns 1.
    LV2_URID UridTable::toUrid (const char* uri)
    {
        for (std::size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) (i + 1);

        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    const char* UridTable::toUri (LV2_URID urid) const
    {
        // URID 0, or any number not yet handed out, gives nullptr.
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }

    //==============================================================================
    std::string lv2BundleDir()
    {
        const auto* given = std::getenv ("VESK_LV2_BUNDLE_DIR");
        // An empty variable counts as unset, so the compiled-in bundle folder is used.
        return given != nullptr && *given != 0 ? given : VESK_LV2_BUNDLE_DIR;
    }

    BuiltBundle::BuiltBundle()
        : world (lilv_world_new())
    {
        // lilv takes a bundle as a directory URI, which ends in a slash.
        const auto bundleDir = lv2BundleDir() + "/";
        Node bundle (lilv_new_file_uri (world, nullptr, bundleDir.c_str()));
        lilv_world_load_bundle (world, bundle.get());

        Node uri (lilv_new_uri (world, pluginUri.c_str()));
        // Null when the bundle holds no plug-in with this URI; every later step here is skipped
        // then.
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri.get());

        if (plugin != nullptr)
            lilv_world_load_resource (world, uri.get());   // the parameter descriptions in dsp.ttl
    }

    BuiltBundle::~BuiltBundle()
    {
        // The plug-in found above belongs to the world and is gone with it.
        lilv_world_free (world);
    }

    // Builds a preset whose state holds one StateString property: the settings go to state XML,
    // then to the framework's state blob, then to the framework's base64 text, so the plug-in
    // restores them as it would its own saved state.
    State presetFor (LilvWorld* world, UridTable& urids, const std::vector<ParameterSetting>& settings)
    {
        const auto text = frameworkBase64Encode (stateBlob (stateXml (settings)));
        const auto turtle = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                            "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                            "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                            "<urn:quillory:vesk-reverb:host-test>\n"
                            "    a pset:Preset ;\n"
                            "    lv2:appliesTo <"
            + pluginUri + "> ;\n"
                          "    state:state [ <"
            + pluginUri + ":StateString> \"" + text + "\" ] .\n";
        return State (lilv_state_new_from_string (world, &urids.map, turtle.c_str()));
    }

    std::vector<std::pair<std::string, std::string>> parameterValuesIn (LilvWorld* world, UridTable& urids,
                                                                        const LilvState* state)
    {
        // Serialises the state as Turtle, then takes the text between the first two quotes after
        // the StateString key; base64 text holds no quote, so the first closing quote ends it.
        char* turtle = lilv_state_to_string (world, &urids.map, &urids.unmap, state, "urn:quillory:vesk-reverb:saved", nullptr);
        const std::string text = turtle != nullptr ? turtle : "";
        lilv_free (turtle);

        const auto key = text.find ("StateString>");
        const auto open = text.find ('"', key);
        const auto close = text.find ('"', open + 1);

        // find from npos returns npos, so a missing key makes open npos too, and this one check
        // covers that case.
        if (key == std::string::npos || open == std::string::npos || close == std::string::npos)
        {
            ADD_FAILURE() << "saved state holds no state string:\n"
                          << text;
            return {};
        }

        // Undoes presetFor's chain in reverse: base64 text, then state blob, then XML, then
        // parameter values.
        return paramValuesInXml (xmlFromStateBlob (frameworkBase64Decode (text.substr (open + 1, close - open - 1))));
    }

    //==============================================================================
    HostedInstance::HostedInstance (LilvWorld* worldIn, const LilvPlugin* pluginIn, UridTable& uridsIn, int maxBlockSizeIn)
        : world (worldIn),
          plugin (pluginIn),
          urids (uridsIn),
          maxBlockSize (maxBlockSizeIn),
          maxBlock (maxBlockSizeIn),
          patchSet (urids.toUrid (LV2_PATCH__Set)),
          patchGet (urids.toUrid (LV2_PATCH__Get)),
          patchProperty (urids.toUrid (LV2_PATCH__property)),
          patchValue (urids.toUrid (LV2_PATCH__value))
    {
        const auto intType = urids.toUrid (LV2_ATOM__Int);
        const auto floatType = urids.toUrid (LV2_ATOM__Float);
        // The plug-in reads these options through pointers to members of this instance; the
        // nominal block length shares maxBlock, and the zeroed entry ends the list as LV2
        // requires.
        options = {
            { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlock },
            { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlock },
            { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType, &maxBlock },
            { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
            { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &rateOption },
            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };

        mapFeature = { LV2_URID__map, &urids.map };
        unmapFeature = { LV2_URID__unmap, &urids.unmap };
        optionsFeature = { LV2_OPTIONS__options, options.data() };
        // Promises the plug-in that no run exceeds the maximum block length, which process keeps
        // by splitting its input into chunks.
        boundedFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        // The null pointer ends the feature list; the features point into this object, so it must
        // not move while the instance lives.
        features = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

        lv2_atom_forge_init (&forge, &urids.map);
        // Begins an empty input sequence before the first run, so a block run with nothing queued
        // still finds a valid sequence.
        startInputSequence();

        instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());

        // A failed instantiation leaves instance null, which the destructor checks.
        if (instance != nullptr)
            connectPorts();
    }

    HostedInstance::~HostedInstance()
    {
        if (instance == nullptr)
            return;

        // Deactivates only what activate started, before the instance is freed.
        if (active)
            lilv_instance_deactivate (instance);

        lilv_instance_free (instance);
    }

    void HostedInstance::restore (const LilvState* state)
    {
        // lilv hands each control port value in the state to setPortValue, which writes it into
        // controls.
        lilv_state_restore (state, instance, setPortValue, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                            features.data());
    }

    State HostedInstance::save()
    {
        // Control port values are read through getPortValue; the null folders mean the state may
        // refer to no files.
        return State (lilv_state_new_from_instance (plugin, instance, &urids.map, nullptr, nullptr, nullptr,
                                                    nullptr, getPortValue, this,
                                                    LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data()));
    }

    void HostedInstance::activate()
    {
        lilv_instance_activate (instance);
        // Recorded so that the destructor deactivates only an activated instance.
        active = true;
    }

    Channels HostedInstance::process (const Channels& input)
    {
        // Input must hold at least one channel per audio input, all of this length. Example: 600
        // samples with a maxBlockSize of 256 run as blocks of 256, 256 and 88. Queued events reach
        // only the first block, since runBlock starts a new input sequence after each run, and
        // announcedValues afterwards sees only the last block's output.
        const auto length = input.front().size();
        Channels output (audioOutputs.size(), std::vector<float> (length, 0.0f));

        for (std::size_t start = 0; start < length; start += (std::size_t) maxBlockSize)
        {
            const auto n = std::min<std::size_t> ((std::size_t) maxBlockSize, length - start);

            for (std::size_t ch = 0; ch < audioInputs.size(); ++ch)
                std::copy_n (input[ch].begin() + (std::ptrdiff_t) start, n, audioInputs[ch].begin());

            runBlock ((int) n);

            for (std::size_t ch = 0; ch < audioOutputs.size(); ++ch)
                std::copy_n (audioOutputs[ch].begin(), n, output[ch].begin() + (std::ptrdiff_t) start);
        }

        return output;
    }

    void HostedInstance::queueParameterChange (LV2_URID parameter, float value)
    {
        LV2_Atom_Forge_Frame object;
        // Appends one patch:Set at frame 0 to the pending sequence; the forge adds each write to
        // the size of every open frame, so the sequence header stays current without being popped.
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, patchSet);
        lv2_atom_forge_key (&forge, patchProperty);
        lv2_atom_forge_urid (&forge, parameter);
        lv2_atom_forge_key (&forge, patchValue);
        lv2_atom_forge_float (&forge, value);
        // Closing the object frame fixes the object's size.
        lv2_atom_forge_pop (&forge, &object);
    }

    void HostedInstance::queueValueRequest (LV2_URID parameter)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, patchGet);

        // With parameter 0 the patch:Get names no property, which the patch vocabulary reads as a
        // request for every property.
        if (parameter != 0)
        {
            lv2_atom_forge_key (&forge, patchProperty);
            lv2_atom_forge_urid (&forge, parameter);
        }

        lv2_atom_forge_pop (&forge, &object);
    }

    void HostedInstance::runBlock (int numSamples)
    {
        // Order matters: the output space is offered before the run, and the input is emptied only
        // after it, so each queued event is delivered once.
        offerOutputSpace();
        lilv_instance_run (instance, (uint32_t) numSamples);
        startInputSequence();
    }

    std::vector<std::pair<std::string, float>> HostedInstance::announcedValues() const
    {
        std::vector<std::pair<std::string, float>> values;
        const auto prefix = pluginUri + ":";

        // A plug-in that wrote no sequence leaves the chunk offerOutputSpace set, and nothing is
        // reported.
        if (eventsOut.header.atom.type != forge.Sequence)
            return values;

        LV2_ATOM_SEQUENCE_FOREACH (&eventsOut.header, event)
        {
            if (event->body.type != forge.Object)
                continue;

            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            lv2_atom_object_get (object, patchProperty, &property, patchValue, &value, 0);

            // Takes only patch:Set objects whose property is a URID and whose value is a float;
            // other messages are skipped.
            if (object->body.otype == patchSet && property != nullptr && property->type == forge.URID
                && value != nullptr && value->type == forge.Float)
            {
                const auto* uri = urids.toUri (reinterpret_cast<const LV2_Atom_URID*> (property)->body);
                const std::string name = uri != nullptr ? uri : "";
                // Strips the plug-in URI and colon, so "<plugin URI>:roomSize" becomes "roomSize";
                // a URID the table does not know gives an empty name.
                values.emplace_back (name.rfind (prefix, 0) == 0 ? name.substr (prefix.size()) : name,
                                     reinterpret_cast<const LV2_Atom_Float*> (value)->body);
            }
        }

        return values;
    }

    void HostedInstance::connectPorts()
    {
        Node audioClass (lilv_new_uri (world, LV2_CORE__AudioPort));
        Node atomClass (lilv_new_uri (world, LV2_ATOM__AtomPort));
        Node controlClass (lilv_new_uri (world, LV2_CORE__ControlPort));
        Node inputClass (lilv_new_uri (world, LV2_CORE__InputPort));

        const auto numPorts = lilv_plugin_get_num_ports (plugin);
        // Never more controls than ports are pushed, so no reallocation moves a value a port
        // points at.
        controls.reserve (numPorts);   // ports hold pointers into it

        for (uint32_t index = 0; index < numPorts; ++index)
        {
            const auto* port = lilv_plugin_get_port_by_index (plugin, index);
            const bool isInput = lilv_port_is_a (plugin, port, inputClass.get());
            void* location = nullptr;

            if (lilv_port_is_a (plugin, port, audioClass.get()))
            {
                // Moving the outer vector keeps each buffer where it is.
                auto& buffers = isInput ? audioInputs : audioOutputs;
                // Each audio buffer holds one full block of maxBlockSize samples.
                buffers.emplace_back ((std::size_t) maxBlockSize, 0.0f);
                location = buffers.back().data();
            }
            else if (lilv_port_is_a (plugin, port, atomClass.get()))
            {
                // Every atom input port shares eventsIn, and every atom output eventsOut.
                location = isInput ? static_cast<void*> (&eventsIn) : static_cast<void*> (&eventsOut);
            }
            else if (lilv_port_is_a (plugin, port, controlClass.get()))
            {
                LilvNode* defaultValue = nullptr;
                lilv_port_get_range (plugin, port, &defaultValue, nullptr, nullptr);
                // A control port starts at its declared default, or at 0 without one.
                const float value = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
                lilv_node_free (defaultValue);

                controls.push_back ({ lilv_node_as_string (lilv_port_get_symbol (plugin, port)), value });
                location = &controls.back().value;
            }

            if (location == nullptr)
                ADD_FAILURE() << "port " << index << " is of a kind this host does not know";

            // A port of an unknown kind is still connected, to null, after the failure is
            // recorded.
            lilv_instance_connect_port (instance, index, location);
        }
    }

    void HostedInstance::startInputSequence()
    {
        // The input sequence starts empty; queued events are appended to it.
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (&eventsIn), sizeof (eventsIn));
        // Frame timing (unit 0), matching the frame times the queue methods write.
        lv2_atom_forge_sequence_head (&forge, &inputSequence, 0);
    }

    void HostedInstance::offerOutputSpace()
    {
        // An output sequence starts as a chunk whose size is the space the plug-in may fill; what
        // the plug-in writes stays there until the next block.
        eventsOut.header.atom.type = forge.Chunk;
        // The offered space is the buffer less its atom header.
        eventsOut.header.atom.size = sizeof (eventsOut) - sizeof (LV2_Atom);
    }

    const void* HostedInstance::getPortValue (const char* symbol, void* self, uint32_t* size, uint32_t* type)
    {
        auto& host = *static_cast<HostedInstance*> (self);

        // Linear search by port symbol; an unknown symbol gives nullptr with size and type 0,
        // which lilv takes as no value.
        for (auto& c : host.controls)
            if (c.symbol == symbol)
            {
                *size = sizeof (float);
                *type = host.forge.Float;
                return &c.value;
            }

        *size = 0;
        *type = 0;
        return nullptr;
    }

    void HostedInstance::setPortValue (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type)
    {
        auto& host = *static_cast<HostedInstance*> (self);

        // Only 32-bit floats are accepted, as control ports hold.
        if (size != sizeof (float) || type != host.forge.Float)
        {
            ADD_FAILURE() << "state holds a value of an unexpected type for port " << symbol;
            return;
        }

        // A symbol that matches no control port is ignored without failure.
        for (auto& c : host.controls)
            if (c.symbol == symbol)
                std::memcpy (&c.value, value, sizeof (float));
    }

    //==============================================================================
    ParameterValues announcedOnce (const HostedInstance& instance)
    {
        ParameterValues values;

        for (const auto& [id, value] : instance.announcedValues())
            EXPECT_TRUE (values.emplace (id, value).second) << id << " announced twice in one block";

        return values;
    }

    ParameterValues savedValues (LilvWorld* world, UridTable& urids, HostedInstance& instance)
    {
        const auto saved = instance.save();
        ParameterValues values;

        if (saved == nullptr)
            ADD_FAILURE() << "the instance saved no state";
        else
            for (const auto& [id, text] : parameterValuesIn (world, urids, saved.get()))
                values[id] = std::stof (text);

        return values;
    }

    // Checks both ways: each expected value must be announced, within a tolerance of 1e-4 scaled
    // by max(1, |value|) (0.5 allows 1e-4, 2000 allows 0.2), and nothing unexpected may be
    // announced.
    void expectAnnounced (const ParameterValues& announced, const ParameterValues& expected)
    {
        for (const auto& [id, value] : expected)
        {
            const auto it = announced.find (id);

            if (it == announced.end())
                ADD_FAILURE() << id << " was not announced";
            else
                EXPECT_NEAR (it->second, value, 1.0e-4f * std::max (1.0f, std::abs (value))) << id;
        }

        for (const auto& [id, value] : announced)
            EXPECT_EQ (expected.count (id), 1u) << id << " was announced (as " << value << ") but not expected";
    }
}
