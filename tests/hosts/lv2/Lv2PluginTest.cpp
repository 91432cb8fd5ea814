// Loads the built LV2 bundle through liblilv, the way LV2 hosts do, and checks what such a host
// sees: the parameter list, state save and restore, and the processed audio.

#include "LilvHost.h"

#include <serd/serd.h>
#include <lv2/core/lv2.h>
#include <lv2/patch/patch.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 480;   // not a power of two, and the rendered length is not a multiple of it
    // The material is followed by tailSeconds of silence, so the decay after the input ends is
    // compared as well.
    constexpr double materialSeconds = 3.0;
    constexpr double tailSeconds = 1.5;

    // Predicates used to look up each parameter's name and range.
    const char* const rdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
    const char* const lv2Minimum = LV2_CORE__minimum;
    const char* const lv2Maximum = LV2_CORE__maximum;

    /** The parameters listed under patch:writable in the order the plug-in's own description
        writes them. RDF has no order, and lilv hands the list back sorted by URI, so the order a
        host shows comes from the files themselves. */
    std::vector<std::string> writableParametersInDocumentOrder (const LilvPlugin* plugin)
    {
        // Holds one file's serd environment, so prefixed names and relative URIs expand to full
        // URIs; found collects matches in the order the reader meets them.
        struct Collector
        {
            SerdEnv* env;
            std::vector<std::string> found;

            std::string expand (const SerdNode* node) const
            {
                // The expanded node belongs to the caller and is freed once its text is copied; a
                // node that cannot be expanded gives an empty string.
                auto full = serd_env_expand_node (env, node);
                std::string text = full.buf != nullptr ? reinterpret_cast<const char*> (full.buf) : "";
                serd_node_free (&full);
                return text;
            }
        };

        // The lists from each data file are joined in the order lilv gives the files.
        std::vector<std::string> result;

        LILV_FOREACH (nodes, it, lilv_plugin_get_data_uris (plugin))
        {
            const auto* fileUri = lilv_node_as_uri (lilv_nodes_get (lilv_plugin_get_data_uris (plugin), it));
            // The file's own URI is the base, so relative URIs in it resolve against that file.
            const auto base = serd_node_from_string (SERD_URI, reinterpret_cast<const uint8_t*> (fileUri));
            // Each file gets a fresh environment, so prefixes declared in one file do not carry
            // over into the next.
            Collector collector { serd_env_new (&base), {} };

            // The base and prefix handlers update the environment as the reader meets directives,
            // so later statements expand against them.
            auto* reader = serd_reader_new (
                SERD_TURTLE, &collector, nullptr,
                [] (void* c, const SerdNode* uri) { return serd_env_set_base_uri (static_cast<Collector*> (c)->env, uri); },
                [] (void* c, const SerdNode* name, const SerdNode* uri) { return serd_env_set_prefix (static_cast<Collector*> (c)->env, name, uri); },
                [] (void* c, SerdStatementFlags, const SerdNode*, const SerdNode* subject, const SerdNode* predicate,
                    const SerdNode* object, const SerdNode*, const SerdNode*) {
                    auto& self = *static_cast<Collector*> (c);

                    // Both sides are compared in expanded form, so a prefixed name and a full URI
                    // match alike.
                    if (self.expand (predicate) == LV2_PATCH__writable && self.expand (subject) == pluginUri)
                        self.found.push_back (self.expand (object));

                    return SERD_SUCCESS;
                },
                nullptr);

            const auto status = serd_reader_read_file (reader, reinterpret_cast<const uint8_t*> (fileUri));
            serd_reader_free (reader);
            // The environment is freed after the reader, which uses it through the callbacks.
            serd_env_free (collector.env);

            // A read error is reported, but whatever was found before it is still appended.
            EXPECT_EQ (status, SERD_SUCCESS) << "could not read " << fileUri;
            result.insert (result.end(), collector.found.begin(), collector.found.end());
        }

        return result;
    }

    class Lv2Plugin : public ::testing::Test
    {
    protected:
        // The bundle is loaded once for the whole suite; world and plugin are borrowed pointers
        // that stay valid while it lives.
        static void SetUpTestSuite()
        {
            bundle = std::make_unique<BuiltBundle>();
            world = bundle->world;
            plugin = bundle->plugin;
        }

        static void TearDownTestSuite()
        {
            // The borrowed pointers are cleared before the bundle that owns them is released.
            world = nullptr;
            plugin = nullptr;
            bundle.reset();
        }

        void SetUp() override
        {
            // A missing plug-in stops each test here, before anything dereferences plugin.
            ASSERT_NE (plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << lv2BundleDir();
        }

        State presetFor (const std::vector<ParameterSetting>& settings)
        {
            return hosttest::presetFor (world, urids, settings);
        }

        std::vector<std::pair<std::string, std::string>> valuesIn (const LilvState* state)
        {
            return parameterValuesIn (world, urids, state);
        }

        // Stored values are text parsed with stod, and each is checked against its setting with a
        // relative tolerance. Ids stored but absent from settings are ignored; a missing id is
        // reported and checking goes on.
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

                // The tolerance is 1e-5 × max(1, |value|): 0.05 for a value of 5000, and 1e-5 for
                // any value of magnitude up to 1.
                EXPECT_NEAR (std::stod (it->second), s.value, 1e-5 * std::max (1.0f, std::abs (s.value)))
                    << what << ": " << s.id << " is stored as " << it->second << ", expected " << s.valueText;
            }
        }

        static std::unique_ptr<BuiltBundle> bundle;
        static LilvWorld* world;
        static const LilvPlugin* plugin;
        // Each test gets its own URID table, while the world is shared.
        UridTable urids;
    };

    std::unique_ptr<BuiltBundle> Lv2Plugin::bundle;
    LilvWorld* Lv2Plugin::world = nullptr;
    const LilvPlugin* Lv2Plugin::plugin = nullptr;

    TEST_F (Lv2Plugin, PublishesTheFourteenParametersInOrderWithNamesAndRanges)
    {
        const auto& expected = busySettings();
        std::vector<std::string> expectedUris;

        for (const auto& e : expected)
            expectedUris.push_back (pluginUri + ":" + e.id);

        // Order is checked with the plug-in's own parser, because lilv returns the list sorted.
        EXPECT_EQ (writableParametersInDocumentOrder (plugin), expectedUris)
            << "patch:writable of the plug-in's description, in the order written";

        Node pluginNode (lilv_new_uri (world, pluginUri.c_str()));
        Node label (lilv_new_uri (world, rdfsLabel));
        Node minimum (lilv_new_uri (world, lv2Minimum));
        Node maximum (lilv_new_uri (world, lv2Maximum));

        for (const char* relation : { LV2_PATCH__writable, LV2_PATCH__readable })
        {
            Node predicate (lilv_new_uri (world, relation));
            Nodes found (lilv_world_find_nodes (world, pluginNode.get(), predicate.get(), nullptr));
            // The size check catches extra parameters; the contains check below catches missing
            // ones.
            EXPECT_EQ (lilv_nodes_size (found.get()), expected.size()) << "parameters listed under " << relation;

            for (const auto& e : expected)
            {
                Node param (lilv_new_uri (world, (pluginUri + ":" + e.id).c_str()));
                EXPECT_TRUE (lilv_nodes_contains (found.get(), param.get())) << e.id << " is not listed under " << relation;
            }
        }

        for (const auto& e : expected)
        {
            Node param (lilv_new_uri (world, (pluginUri + ":" + e.id).c_str()));
            Node name (lilv_world_get (world, param.get(), label.get(), nullptr));
            Node lowest (lilv_world_get (world, param.get(), minimum.get(), nullptr));
            Node highest (lilv_world_get (world, param.get(), maximum.get(), nullptr));

            // ASSERT ends the test at the first parameter without a label, since its text is
            // needed on the next line.
            ASSERT_NE (name, nullptr) << e.id << " has no label";
            EXPECT_STREQ (lilv_node_as_string (name.get()), e.name) << "label of " << e.id;
            ASSERT_TRUE (lowest != nullptr && highest != nullptr) << e.id << " has no range";
            EXPECT_FLOAT_EQ (lilv_node_as_float (lowest.get()), e.minimum) << "minimum of " << e.id;
            EXPECT_FLOAT_EQ (lilv_node_as_float (highest.get()), e.maximum) << "maximum of " << e.id;
        }
    }

    TEST_F (Lv2Plugin, DescribesItselfWithItsNameVersionAndMaker)
    {
        // A missing value turns into "<missing>", so the comparison fails with a readable message
        // instead of crashing on null.
        const auto text = [] (const LilvNode* node) { return std::string (node != nullptr ? lilv_node_as_string (node) : "<missing>"); };
        // Returns the first value of the given property of the subject.
        const auto property = [&] (const LilvNode* subject, const char* predicateUri) {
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
        // The release is a separate resource; its revision holds the whole version string.
        const auto release = property (pluginNode.get(), "http://usefulinc.com/ns/doap#release");
        ASSERT_NE (release, nullptr);
        EXPECT_EQ (text (property (release.get(), "http://usefulinc.com/ns/doap#revision").get()), "1.0.6");
    }

    TEST_F (Lv2Plugin, IsFiledAsAReverbAndOffersNoNamelessPreset)
    {
        Node pluginNode (lilv_new_uri (world, pluginUri.c_str()));
        Node type (lilv_new_uri (world, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type"));
        Node reverb (lilv_new_uri (world, LV2_CORE__ReverbPlugin));
        // lilv_world_ask checks for the exact triple, so the type must be stated, not inferred.
        EXPECT_TRUE (lilv_world_ask (world, pluginNode.get(), type.get(), reverb.get())) << "the plug-in is not an lv2:ReverbPlugin";

        Node presetClass (lilv_new_uri (world, "http://lv2plug.in/ns/ext/presets#Preset"));
        Node label (lilv_new_uri (world, rdfsLabel));
        Nodes presets (lilv_plugin_get_related (plugin, presetClass.get()));

        LILV_FOREACH (nodes, it, presets.get())
        {
            const auto* preset = lilv_nodes_get (presets.get(), it);
            // A preset's label can sit in its own file, so that resource is loaded before its
            // label is looked up.
            lilv_world_load_resource (world, preset);
            Node name (lilv_world_get (world, preset, label.get(), nullptr));
            // A name must exist and must not be empty, which means its first character is not
            // zero.
            EXPECT_TRUE (name != nullptr && *lilv_node_as_string (name.get()) != 0)
                << "preset " << lilv_node_as_uri (preset) << " has no name";
        }
    }

    TEST_F (Lv2Plugin, StateRestoredIntoAFreshInstanceSavesBackUnchanged)
    {
        // Both settings sets go through the same round trip; the trace tells them apart by
        // pointer.
        for (const auto* settings : { &busySettings(), &alternativeSettings() })
        {
            SCOPED_TRACE (settings == &busySettings() ? "busy settings" : "alternative settings");

            const auto preset = presetFor (*settings);
            ASSERT_NE (preset, nullptr) << "lilv could not read the preset";

            HostedInstance first (world, plugin, urids, blockSize);
            ASSERT_TRUE (first.valid()) << "instantiation failed";
            // Restore then save, in a fresh instance: the saved state must hold the preset's
            // values.
            first.restore (preset.get());
            const auto saved = first.save();
            ASSERT_NE (saved, nullptr);
            expectValues (valuesIn (saved.get()), *settings, "state saved after loading the preset");

            HostedInstance second (world, plugin, urids, blockSize);
            ASSERT_TRUE (second.valid()) << "instantiation failed";
            // A second fresh instance restores that saved state, and what it saves must equal it
            // exactly.
            second.restore (saved.get());
            const auto savedAgain = second.save();
            ASSERT_NE (savedAgain, nullptr);

            EXPECT_TRUE (lilv_state_equals (saved.get(), savedAgain.get()))
                << "the state saved by a fresh instance after restoring differs from the one it was given";
            expectValues (valuesIn (savedAgain.get()), *settings, "state saved by the second instance");
        }
    }

    TEST_F (Lv2Plugin, ProcessesSampleForSampleLikeTheRenderTool)
    {
        const auto input = makeTestSignal (materialSeconds);
        // The reference is the render tool's output for the same settings, input, block size and
        // tail.
        const auto rendered = renderWithTool (busySettings(), input, blockSize, tailSeconds);
        ASSERT_FALSE (rendered.empty());

        const auto preset = presetFor (busySettings());
        ASSERT_NE (preset, nullptr);
        HostedInstance hosted (world, plugin, urids, blockSize);
        ASSERT_TRUE (hosted.valid()) << "instantiation failed";
        ASSERT_EQ (hosted.numAudioInputs(), 2);
        ASSERT_EQ (hosted.numAudioOutputs(), 2);

        // Settings first, then activation and processing, as a host loading a session does.
        hosted.restore (preset.get());
        hosted.activate();
        // tailSeconds × sampleRate, rounded, gives the number of silent samples appended to the
        // input.
        const auto output = hosted.process (withSilenceAppended (input, (std::size_t) std::llround (tailSeconds * sampleRate)));

        // The comparison is sample for sample and also receives blockSize.
        EXPECT_TRUE (identicalSamples (rendered, output, blockSize));
    }
}
