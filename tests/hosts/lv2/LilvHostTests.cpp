// Loads the built LV2 bundle through liblilv, the way LV2 hosts do, and checks what such a host
// sees: the parameter list, state save and restore, and the processed audio.

#include "HostTestSupport.h"

#include <lilv/lilv.h>
#include <serd/serd.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using namespace hosttest;

    const std::string pluginUri = VESK_LV2_URI;
    constexpr int blockSize = 480;   // not a power of two, and the rendered length is not a multiple of it
    constexpr double materialSeconds = 3.0;
    constexpr double tailSeconds = 1.5;

    const char* const rdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
    const char* const lv2Minimum = LV2_CORE__minimum;
    const char* const lv2Maximum = LV2_CORE__maximum;

    /** The host's URI <-> URID table. */
    class UridTable
    {
    public:
        // The map and unmap structs carry this object's address as their handle, so a table must
        // stay at one address while an instance or a lilv call may use it; the fixture keeps one
        // as a member for each test.
        UridTable()
        {
            map.handle = this;
            // Captureless lambdas convert to the plain C function pointers the LV2 structs need,
            // and turn the handle back into this table.
            map.map = [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridTable*> (h)->toUrid (uri); };
            unmap.handle = this;
            unmap.unmap = [] (LV2_URID_Unmap_Handle h, LV2_URID urid) { return static_cast<UridTable*> (h)->toUri (urid); };
        }

        // A linear search where the URID is the index plus one, so 0 is never handed out. Example:
        // the first new URI gets 1, the second 2, and asking for the first again finds it and
        // returns 1.
        LV2_URID toUrid (const char* uri)
        {
            for (std::size_t i = 0; i < uris.size(); ++i)
                if (uris[i] == uri)
                    return (LV2_URID) (i + 1);

            // Only a URI not found above is appended, so each URI is stored once and its URID
            // never changes.
            uris.emplace_back (uri);
            return (LV2_URID) uris.size();
        }

        const char* toUri (LV2_URID urid) const
        {
            // URID 0 and any number beyond those handed out give null.
            return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
        }

        LV2_URID_Map map {};
        LV2_URID_Unmap unmap {};

    private:
        std::vector<std::string> uris;
    };

    struct NodeDeleter { void operator() (LilvNode* n) const { lilv_node_free (n); } };
    struct NodesDeleter { void operator() (LilvNodes* n) const { lilv_nodes_free (n); } };
    struct StateDeleter { void operator() (LilvState* s) const { lilv_state_free (s); } };
    using Node = std::unique_ptr<LilvNode, NodeDeleter>;
    using Nodes = std::unique_ptr<LilvNodes, NodesDeleter>;
    using State = std::unique_ptr<LilvState, StateDeleter>;

    /** One plug-in instance with every port connected to host-owned memory. */
    class HostedInstance
    {
    public:
        // Builds the options and the feature list, instantiates, then connects every port. On
        // failure `instance` stays null, no port is connected, and `valid()` reports false.
        HostedInstance (LilvWorld* worldIn, const LilvPlugin* pluginIn, UridTable& uridsIn)
            : world (worldIn), plugin (pluginIn), urids (uridsIn)
        {
            const auto intType = urids.toUrid (LV2_ATOM__Int);
            const auto floatType = urids.toUrid (LV2_ATOM__Float);
            // Min block 1 and max and nominal both `maxBlock` tell the plug-in it gets at most
            // `blockSize` frames per run. The sequence size is the whole event buffer. The
            // all-zero entry ends the array, as the options extension requires.
            options = {
                { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlock },
                { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlock },
                { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType, &maxBlock },
                { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
                { LV2_OPTIONS_INSTANCE, 0, urids.toUrid (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &rateOption },
                { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
            };

            // The features point into `urids` and into `options`. `options` is not resized after
            // this, so its data pointer stays valid while the instance lives.
            mapFeature = { LV2_URID__map, &urids.map };
            unmapFeature = { LV2_URID__unmap, &urids.unmap };
            optionsFeature = { LV2_OPTIONS__options, options.data() };
            // This feature carries no data: it only promises that run is called within the min and
            // max block lengths given above.
            boundedFeature = { LV2_BUF_SIZE__boundedBlockLength, nullptr };
            features = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

            instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());

            if (instance != nullptr)
                connectPorts();
        }

        // The instance is deactivated only if `activate()` was called, so each activate is paired
        // with one deactivate before the free.
        ~HostedInstance()
        {
            if (instance == nullptr)
                return;

            if (active)
                lilv_instance_deactivate (instance);

            lilv_instance_free (instance);
        }

        bool valid() const noexcept    { return instance != nullptr; }
        int numAudioInputs() const     { return (int) audioInputs.size(); }
        int numAudioOutputs() const    { return (int) audioOutputs.size(); }

        // Port values in the state come back through `setPortValue` with this object as its
        // handle. The plug-in's own properties are restored through its state interface, given the
        // same features it was instantiated with.
        void restore (const LilvState* state)
        {
            lilv_state_restore (state, instance, setPortValue, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                                features.data());
        }

        // No directories are passed, so the state holds no files. Control port values are gathered
        // through `getPortValue`. The result is null if lilv cannot make a state, which the tests
        // assert against.
        State save()
        {
            return State (lilv_state_new_from_instance (plugin, instance, &urids.map, nullptr, nullptr, nullptr,
                                                        nullptr, getPortValue, this,
                                                        LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data()));
        }

        void activate()
        {
            lilv_instance_activate (instance);
            active = true;
        }

        /** Runs the whole input through in blocks of `blockSize`, the last one shorter. */
        Channels process (const Channels& input)
        {
            // The length comes from the first channel. The input needs at least one channel per
            // audio input port, each at least this long.
            const auto length = input.front().size();
            Channels output (audioOutputs.size(), std::vector<float> (length, 0.0f));

            // Example: a length of 1000 runs blocks of 480, 480 and 40 frames. The block size
            // never exceeds the buffers or the advertised `maxBlock`.
            for (std::size_t start = 0; start < length; start += (std::size_t) blockSize)
            {
                const auto n = std::min<std::size_t> ((std::size_t) blockSize, length - start);

                // The ports stay connected to the same buffers for the whole run, so only their
                // contents are refilled.
                for (std::size_t ch = 0; ch < audioInputs.size(); ++ch)
                    std::copy_n (input[ch].begin() + (std::ptrdiff_t) start, n, audioInputs[ch].begin());

                // Both event buffers are reset before every run: the plug-in overwrites the output
                // header with what it wrote, and the input must read as an empty sequence.
                resetSequences();
                lilv_instance_run (instance, (uint32_t) n);

                // Only the `n` frames this run produced are copied; the rest of the output buffers
                // hold leftovers from earlier blocks.
                for (std::size_t ch = 0; ch < audioOutputs.size(); ++ch)
                    std::copy_n (audioOutputs[ch].begin(), n, output[ch].begin() + (std::ptrdiff_t) start);
            }

            return output;
        }

    private:
        struct ControlPort
        {
            std::string symbol;
            float value;
        };

        // Each port is sorted by class into audio, atom or control and connected once, to memory
        // this object owns for its whole life.
        void connectPorts()
        {
            Node audioClass (lilv_new_uri (world, LV2_CORE__AudioPort));
            Node atomClass (lilv_new_uri (world, LV2_ATOM__AtomPort));
            Node controlClass (lilv_new_uri (world, LV2_CORE__ControlPort));
            Node inputClass (lilv_new_uri (world, LV2_CORE__InputPort));

            const auto numPorts = lilv_plugin_get_num_ports (plugin);
            controls.reserve (numPorts);   // ports hold pointers into it

            for (uint32_t index = 0; index < numPorts; ++index)
            {
                const auto* port = lilv_plugin_get_port_by_index (plugin, index);
                // A port that is not an input port is treated as an output.
                const bool isInput = lilv_port_is_a (plugin, port, inputClass.get());
                void* location = nullptr;

                if (lilv_port_is_a (plugin, port, audioClass.get()))
                {
                    // Moving the outer vector keeps each buffer where it is.
                    auto& buffers = isInput ? audioInputs : audioOutputs;
                    // Each buffer holds `blockSize` frames, the most any run asks for.
                    buffers.emplace_back ((std::size_t) blockSize, 0.0f);
                    location = buffers.back().data();
                }
                else if (lilv_port_is_a (plugin, port, atomClass.get()))
                {
                    // Every atom input port shares `eventsIn`, and every atom output port shares
                    // `eventsOut`.
                    location = isInput ? static_cast<void*> (&eventsIn) : static_cast<void*> (&eventsOut);
                }
                else if (lilv_port_is_a (plugin, port, controlClass.get()))
                {
                    // The default comes from the plug-in's description, or 0 when it gives none.
                    // The returned node belongs to the caller and is freed once read.
                    LilvNode* defaultValue = nullptr;
                    lilv_port_get_range (plugin, port, &defaultValue, nullptr, nullptr);
                    const float value = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
                    lilv_node_free (defaultValue);

                    // The symbol is the key that state save and restore use to find this port's
                    // value.
                    controls.push_back ({ lilv_node_as_string (lilv_port_get_symbol (plugin, port)), value });
                    location = &controls.back().value;
                }

                // An unknown kind is recorded as a test failure, and the port is then connected
                // with a null location.
                if (location == nullptr)
                    ADD_FAILURE() << "port " << index << " is of a kind this host does not know";

                lilv_instance_connect_port (instance, index, location);
            }
        }

        // The input buffer becomes an empty sequence: its atom size covers only the body header,
        // so it holds no events.
        void resetSequences()
        {
            eventsIn.header.atom.type = urids.toUrid (LV2_ATOM__Sequence);
            eventsIn.header.atom.size = sizeof (LV2_Atom_Sequence_Body);
            eventsIn.header.body = { 0, 0 };

            // An output sequence starts as a chunk whose size is the space the plug-in may fill.
            eventsOut.header.atom.type = urids.toUrid (LV2_ATOM__Chunk);
            // Example: the 16-byte sequence header plus 16384 bytes of space, less the 8-byte atom
            // header, gives 16392 bytes offered to the plug-in.
            eventsOut.header.atom.size = sizeof (eventsOut) - sizeof (LV2_Atom);
        }

        // Answers lilv's request for a port value by symbol, with a pointer to the current float.
        // An unknown symbol gets size 0, type 0 and null, and is not stored.
        static const void* getPortValue (const char* symbol, void* self, uint32_t* size, uint32_t* type)
        {
            auto& host = *static_cast<HostedInstance*> (self);

            for (auto& c : host.controls)
                if (c.symbol == symbol)
                {
                    *size = sizeof (float);
                    *type = host.urids.toUrid (LV2_ATOM__Float);
                    return &c.value;
                }

            *size = 0;
            *type = 0;
            return nullptr;
        }

        // Only a four-byte atom Float is accepted; anything else fails the test and changes
        // nothing. Symbols matching no control port are ignored.
        static void setPortValue (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type)
        {
            auto& host = *static_cast<HostedInstance*> (self);

            if (size != sizeof (float) || type != host.urids.toUrid (LV2_ATOM__Float))
            {
                ADD_FAILURE() << "state holds a value of an unexpected type for port " << symbol;
                return;
            }

            for (auto& c : host.controls)
                if (c.symbol == symbol)
                    std::memcpy (&c.value, value, sizeof (float));
        }

        /** An atom sequence with room for the notifications the plug-in sends. */
        struct alignas (8) SequenceBuffer
        {
            // The header comes first, so the buffer's address is the sequence's address, and
            // events written after it land in `space`.
            LV2_Atom_Sequence header;
            uint8_t space[16384];
        };

        LilvWorld* world;
        const LilvPlugin* plugin;
        UridTable& urids;

        // Options point at these fields, so they must outlive the instance; `maxBlock` matches the
        // audio buffer length.
        int32_t minBlock = 1, maxBlock = blockSize, sequenceSize = sizeof (SequenceBuffer);
        float rateOption = (float) sampleRate;
        std::vector<LV2_Options_Option> options;
        LV2_Feature mapFeature {}, unmapFeature {}, optionsFeature {}, boundedFeature {};
        std::vector<const LV2_Feature*> features;

        LilvInstance* instance = nullptr;
        bool active = false;
        std::vector<std::vector<float>> audioInputs, audioOutputs;
        std::vector<ControlPort> controls;
        SequenceBuffer eventsIn {}, eventsOut {};
    };

    /** The parameters listed under patch:writable in the order the plug-in's own description
        writes them. RDF has no order, and lilv hands the list back sorted by URI, so the order a
        host shows comes from the files themselves. */
    std::vector<std::string> writableParametersInDocumentOrder (const LilvPlugin* plugin)
    {
        // The environment tracks the base URI and prefixes as the reader meets them, so every node
        // can be expanded to a full URI before comparing.
        struct Collector
        {
            SerdEnv* env;
            std::vector<std::string> found;

            std::string expand (const SerdNode* node) const
            {
                // A node the environment cannot expand comes back with a null buffer. That gives
                // empty text, which matches no URI.
                auto full = serd_env_expand_node (env, node);
                std::string text = full.buf != nullptr ? reinterpret_cast<const char*> (full.buf) : "";
                serd_node_free (&full);
                return text;
            }
        };

        std::vector<std::string> result;

        // Every data file of the plug-in is read in the order lilv lists them. Each file's matches
        // are appended in the order its statements appear.
        LILV_FOREACH (nodes, it, lilv_plugin_get_data_uris (plugin))
        {
            const auto* fileUri = lilv_node_as_uri (lilv_nodes_get (lilv_plugin_get_data_uris (plugin), it));
            // The file's own URI is the starting base, so relative URIs in it resolve against the
            // file.
            const auto base = serd_node_from_string (SERD_URI, reinterpret_cast<const uint8_t*> (fileUri));
            Collector collector { serd_env_new (&base), {} };

            auto* reader = serd_reader_new (
                SERD_TURTLE, &collector, nullptr,
                [] (void* c, const SerdNode* uri) { return serd_env_set_base_uri (static_cast<Collector*> (c)->env, uri); },
                [] (void* c, const SerdNode* name, const SerdNode* uri) { return serd_env_set_prefix (static_cast<Collector*> (c)->env, name, uri); },
                [] (void* c, SerdStatementFlags, const SerdNode*, const SerdNode* subject, const SerdNode* predicate,
                    const SerdNode* object, const SerdNode*, const SerdNode*)
                {
                    auto& self = *static_cast<Collector*> (c);

                    // Keeps only statements whose subject is the plug-in and whose predicate is
                    // patch:writable; the object is the parameter's URI.
                    if (self.expand (predicate) == LV2_PATCH__writable && self.expand (subject) == pluginUri)
                        self.found.push_back (self.expand (object));

                    return SERD_SUCCESS;
                },
                nullptr);

            const auto status = serd_reader_read_file (reader, reinterpret_cast<const uint8_t*> (fileUri));
            serd_reader_free (reader);
            // The environment is freed only after the reader, since the reader's callbacks use it
            // until then.
            serd_env_free (collector.env);

            // A file that cannot be read fails the test, but what was collected from it before the
            // failure is still kept.
            EXPECT_EQ (status, SERD_SUCCESS) << "could not read " << fileUri;
            result.insert (result.end(), collector.found.begin(), collector.found.end());
        }

        return result;
    }

    class Lv2HostTest : public ::testing::Test
    {
    protected:
        // One world serves the whole suite. Only the bundle under test is loaded, so plug-ins
        // installed elsewhere on the machine are not seen. The trailing slash makes the path a
        // directory URI, as a bundle URI must be.
        static void SetUpTestSuite()
        {
            world = lilv_world_new();
            const auto bundleDir = std::string (VESK_LV2_BUNDLE_DIR) + "/";
            Node bundle (lilv_new_file_uri (world, nullptr, bundleDir.c_str()));
            lilv_world_load_bundle (world, bundle.get());

            Node uri (lilv_new_uri (world, pluginUri.c_str()));
            // This stays null if the bundle lacks the plug-in. Each test then stops in `SetUp`
            // with a message instead of using a null plug-in.
            plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri.get());

            if (plugin != nullptr)
                lilv_world_load_resource (world, uri.get());   // the parameter descriptions in dsp.ttl
        }

        // The plug-in pointer belongs to the world, so it is cleared along with it.
        static void TearDownTestSuite()
        {
            lilv_world_free (world);
            world = nullptr;
            plugin = nullptr;
        }

        void SetUp() override
        {
            ASSERT_NE (plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << VESK_LV2_BUNDLE_DIR;
        }

        /** A state as a host would load it from a preset: the plug-in's blob in the framework's
            base-64, stored under its ":StateString" key. */
        State presetFor (const std::vector<ParameterSetting>& settings)
        {
            // The settings go through XML, then the state blob, then the framework's base-64. The
            // Turtle describes one preset whose state holds that text under the plug-in URI plus
            // ":StateString".
            const auto text = frameworkBase64Encode (stateBlob (stateXml (settings)));
            const auto turtle = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                "<urn:quillory:vesk-reverb:host-test>\n"
                                "    a pset:Preset ;\n"
                                "    lv2:appliesTo <" + pluginUri + "> ;\n"
                                "    state:state [ <" + pluginUri + ":StateString> \"" + text + "\" ] .\n";
            // lilv parses the preset with this test's URID map, and gives null if it cannot read
            // it.
            return State (lilv_state_new_from_string (world, &urids.map, turtle.c_str()));
        }

        /** The parameter values inside a saved state, read back from its serialised form. */
        std::vector<std::pair<std::string, std::string>> valuesIn (const LilvState* state)
        {
            // The state is written as Turtle under a fixed subject URI, with no base directory.
            char* turtle = lilv_state_to_string (world, &urids.map, &urids.unmap, state,
                                                 "urn:quillory:vesk-reverb:saved", nullptr);
            const std::string text = turtle != nullptr ? turtle : "";
            lilv_free (turtle);

            // The value is the first quoted string after the key. Example: `...StateString> "abc"`
            // gives `abc`. A missing key or quote is caught below.
            const auto key = text.find ("StateString>");
            const auto open = text.find ('"', key);
            const auto close = text.find ('"', open + 1);

            if (key == std::string::npos || open == std::string::npos || close == std::string::npos)
            {
                ADD_FAILURE() << "saved state holds no state string:\n" << text;
                return {};
            }

            // This reverses `presetFor`: the quoted text is decoded from base-64, the blob is
            // unpacked to XML, and the parameter values are read from it.
            return paramValuesInXml (xmlFromStateBlob (frameworkBase64Decode (text.substr (open + 1, close - open - 1))));
        }

        // Each setting must appear among the stored pairs. Stored text that is not a number makes
        // `std::stod` throw, which fails the test.
        static void expectValues (const std::vector<std::pair<std::string, std::string>>& stored,
                                  const std::vector<ParameterSetting>& settings, const char* what)
        {
            for (const auto& s : settings)
            {
                const auto it = std::find_if (stored.begin(), stored.end(), [&] (const auto& p) { return p.first == s.id; });

                if (it == stored.end())
                {
                    ADD_FAILURE() << what << " has no value for " << s.id;
                    continue;
                }

                // The tolerance is relative: a value of 2000 allows 0.02, while any value with
                // magnitude up to 1 allows 1e-5.
                EXPECT_NEAR (std::stod (it->second), s.value, 1e-5 * std::max (1.0f, std::abs (s.value)))
                    << what << ": " << s.id << " is stored as " << it->second << ", expected " << s.valueText;
            }
        }

        // `world` and `plugin` are shared by every test in the suite, while `urids` is fresh for
        // each test, along with the states and instances made with it.
        static LilvWorld* world;
        static const LilvPlugin* plugin;
        UridTable urids;
    };

    LilvWorld* Lv2HostTest::world = nullptr;
    const LilvPlugin* Lv2HostTest::plugin = nullptr;

    // Checks the parameters three ways: their order as written in the files, the full set listed
    // under both writable and readable, and each one's label and range.
    TEST_F (Lv2HostTest, PublishesTheFourteenParametersInOrderWithNamesAndRanges)
    {
        const auto& expected = busySettings();
        std::vector<std::string> expectedUris;

        for (const auto& e : expected)
            expectedUris.push_back (pluginUri + ":" + e.id);

        EXPECT_EQ (writableParametersInDocumentOrder (plugin), expectedUris)
            << "patch:writable of the plug-in's description, in the order written";

        Node pluginNode (lilv_new_uri (world, pluginUri.c_str()));
        Node label (lilv_new_uri (world, rdfsLabel));
        Node minimum (lilv_new_uri (world, lv2Minimum));
        Node maximum (lilv_new_uri (world, lv2Maximum));

        // Each relation must list exactly as many parameters as expected, and every expected one
        // must be among them.
        for (const char* relation : { LV2_PATCH__writable, LV2_PATCH__readable })
        {
            Node predicate (lilv_new_uri (world, relation));
            Nodes found (lilv_world_find_nodes (world, pluginNode.get(), predicate.get(), nullptr));
            EXPECT_EQ (lilv_nodes_size (found.get()), expected.size()) << "parameters listed under " << relation;

            for (const auto& e : expected)
            {
                Node param (lilv_new_uri (world, (pluginUri + ":" + e.id).c_str()));
                EXPECT_TRUE (lilv_nodes_contains (found.get(), param.get())) << e.id << " is not listed under " << relation;
            }
        }

        // A missing label or range stops the test at that parameter, since the values after it
        // would be read from null nodes.
        for (const auto& e : expected)
        {
            Node param (lilv_new_uri (world, (pluginUri + ":" + e.id).c_str()));
            Node name (lilv_world_get (world, param.get(), label.get(), nullptr));
            Node lowest (lilv_world_get (world, param.get(), minimum.get(), nullptr));
            Node highest (lilv_world_get (world, param.get(), maximum.get(), nullptr));

            ASSERT_NE (name, nullptr) << e.id << " has no label";
            EXPECT_STREQ (lilv_node_as_string (name.get()), e.name) << "label of " << e.id;
            ASSERT_TRUE (lowest != nullptr && highest != nullptr) << e.id << " has no range";
            EXPECT_FLOAT_EQ (lilv_node_as_float (lowest.get()), e.minimum) << "minimum of " << e.id;
            EXPECT_FLOAT_EQ (lilv_node_as_float (highest.get()), e.maximum) << "maximum of " << e.id;
        }
    }

    TEST_F (Lv2HostTest, DescribesItselfWithItsNameVersionAndMaker)
    {
        // A missing node reads as "<missing>", so a failed lookup shows up as a plain mismatch in
        // the expected text.
        const auto text = [] (const LilvNode* node) { return std::string (node != nullptr ? lilv_node_as_string (node) : "<missing>"); };
        const auto property = [&] (const LilvNode* subject, const char* predicateUri)
        {
            Node predicate (lilv_new_uri (world, predicateUri));
            return Node (lilv_world_get (world, subject, predicate.get(), nullptr));
        };

        Node pluginNode (lilv_new_uri (world, pluginUri.c_str()));

        EXPECT_EQ (text (Node (lilv_plugin_get_name (plugin)).get()), "Vesk Reverb");
        EXPECT_EQ (text (Node (lilv_plugin_get_author_name (plugin)).get()), "Quillory");
        EXPECT_EQ (text (Node (lilv_plugin_get_author_homepage (plugin)).get()), "https://quillory.audio");

        // LV2 versions have no major number: 1.0.6 is minor 0, micro 6, and the release names it whole.
        EXPECT_EQ (text (property (pluginNode.get(), LV2_CORE__minorVersion).get()), "0");
        EXPECT_EQ (text (property (pluginNode.get(), LV2_CORE__microVersion).get()), "6");
        // The release is a node of its own, and the full version string is read from its revision.
        const auto release = property (pluginNode.get(), "http://usefulinc.com/ns/doap#release");
        ASSERT_NE (release, nullptr);
        EXPECT_EQ (text (property (release.get(), "http://usefulinc.com/ns/doap#revision").get()), "1.0.6");
    }

    // Runs a round trip: preset into a first instance, save, restore that into a fresh instance,
    // then save again. Both saves must hold the settings, and the two states must be equal. This
    // is done for both sets of settings.
    TEST_F (Lv2HostTest, StateRestoredIntoAFreshInstanceSavesBackUnchanged)
    {
        for (const auto* settings : { &busySettings(), &alternativeSettings() })
        {
            // Tags every failure inside the loop with the set of settings being checked.
            SCOPED_TRACE (settings == &busySettings() ? "busy settings" : "alternative settings");

            const auto preset = presetFor (*settings);
            ASSERT_NE (preset, nullptr) << "lilv could not read the preset";

            HostedInstance first (world, plugin, urids);
            ASSERT_TRUE (first.valid()) << "instantiation failed";
            first.restore (preset.get());
            const auto saved = first.save();
            ASSERT_NE (saved, nullptr);
            expectValues (valuesIn (saved.get()), *settings, "state saved after loading the preset");

            HostedInstance second (world, plugin, urids);
            ASSERT_TRUE (second.valid()) << "instantiation failed";
            second.restore (saved.get());
            const auto savedAgain = second.save();
            ASSERT_NE (savedAgain, nullptr);

            EXPECT_TRUE (lilv_state_equals (saved.get(), savedAgain.get()))
                << "the state saved by a fresh instance after restoring differs from the one it was given";
            expectValues (valuesIn (savedAgain.get()), *settings, "state saved by the second instance");
        }
    }

    // Compares the hosted plug-in's output with the render tool's output for the same settings,
    // input, block size and tail.
    TEST_F (Lv2HostTest, ProcessesSampleForSampleLikeTheRenderTool)
    {
        const auto input = makeTestSignal (materialSeconds);
        const auto rendered = renderWithTool (busySettings(), input, blockSize, tailSeconds);
        ASSERT_FALSE (rendered.empty());

        const auto preset = presetFor (busySettings());
        ASSERT_NE (preset, nullptr);
        HostedInstance hosted (world, plugin, urids);
        ASSERT_TRUE (hosted.valid()) << "instantiation failed";
        ASSERT_EQ (hosted.numAudioInputs(), 2);
        ASSERT_EQ (hosted.numAudioOutputs(), 2);

        // Settings first, then activation and processing, as a host loading a session does.
        hosted.restore (preset.get());
        hosted.activate();
        // `tailSeconds` of silence, rounded to whole samples, is appended, so the tail after the
        // material is compared as well.
        const auto output = hosted.process (withSilenceAppended (input, (std::size_t) std::llround (tailSeconds * sampleRate)));

        // The block size is passed along with the two renders.
        EXPECT_TRUE (identicalSamples (rendered, output, blockSize));
    }
}
