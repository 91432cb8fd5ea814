#pragma once

// A small LV2 host on liblilv, as LV2 hosts are built: the built bundle loaded into a lilv world,
// and one plug-in instance with every port connected to host-owned memory.

#include "HostTestSupport.h"

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hosttest
{
    inline const std::string pluginUri = VESK_LV2_URI;

    /** The host's URI <-> URID table. */
    class UridTable
    {
    public:
        UridTable();
        UridTable (const UridTable&) = delete;
        UridTable& operator= (const UridTable&) = delete;

        LV2_URID toUrid (const char* uri);
        const char* toUri (LV2_URID urid) const;

        LV2_URID_Map map {};
        LV2_URID_Unmap unmap {};

    private:
        std::vector<std::string> uris;
    };

    struct NodeDeleter
    {
        void operator() (LilvNode* n) const { lilv_node_free (n); }
    };
    struct NodesDeleter
    {
        void operator() (LilvNodes* n) const { lilv_nodes_free (n); }
    };
    struct StateDeleter
    {
        void operator() (LilvState* s) const { lilv_state_free (s); }
    };
    using Node = std::unique_ptr<LilvNode, NodeDeleter>;
    using Nodes = std::unique_ptr<LilvNodes, NodesDeleter>;
    using State = std::unique_ptr<LilvState, StateDeleter>;

    /** The bundle under test: the built one, or the folder VESK_LV2_BUNDLE_DIR names (the
        packaging test points it at the bundle unpacked from the Debian package). */
    std::string lv2BundleDir();

    /** A lilv world that knows only the built bundle, and the plug-in in it (null if missing). */
    class BuiltBundle
    {
    public:
        BuiltBundle();
        ~BuiltBundle();
        BuiltBundle (const BuiltBundle&) = delete;
        BuiltBundle& operator= (const BuiltBundle&) = delete;

        LilvWorld* const world;
        const LilvPlugin* plugin = nullptr;
    };

    /** A state as a host would load it from a preset: the plug-in's blob in the framework's
        base-64, stored under its ":StateString" key. */
    State presetFor (LilvWorld* world, UridTable& urids, const std::vector<ParameterSetting>& settings);

    /** Parameter id -> value text of every parameter inside a saved state, read back from its
        serialised form. */
    std::vector<std::pair<std::string, std::string>> parameterValuesIn (LilvWorld* world, UridTable& urids,
                                                                        const LilvState* state);

    /** One plug-in instance with every port connected to host-owned memory. */
    class HostedInstance
    {
    public:
        HostedInstance (LilvWorld* world, const LilvPlugin* plugin, UridTable& urids, int maxBlockSize);
        ~HostedInstance();
        HostedInstance (const HostedInstance&) = delete;
        HostedInstance& operator= (const HostedInstance&) = delete;

        bool valid() const noexcept { return instance != nullptr; }
        int numAudioInputs() const { return (int) audioInputs.size(); }
        int numAudioOutputs() const { return (int) audioOutputs.size(); }

        /** What a UI asking for instance access is given. */
        LV2_Handle handle() const { return lilv_instance_get_handle (instance); }

        void restore (const LilvState* state);
        State save();
        void activate();

        /** Runs the whole input through in blocks of the largest size, the last one shorter. */
        Channels process (const Channels& input);

        /** Hands the plug-in a patch:Set of one parameter, as hosts automate, with the next block. */
        void queueParameterChange (LV2_URID parameter, float value);

        /** Asks the plug-in with the next block for the values of all its parameters (a patch:Get
            without a property, as hosts send after instantiating), or of the one given. */
        void queueValueRequest (LV2_URID parameter = 0);

        /** Runs one block on what the input buffers hold, with the events queued since the last. */
        void runBlock (int numSamples);

        /** The parameter values the plug-in announced (patch:Set on its notify port) in the last
            block, in the order sent: parameter id (the part of its URI after the plug-in's) and
            value. */
        std::vector<std::pair<std::string, float>> announcedValues() const;

        std::vector<float>& inputBuffer (int channel) { return audioInputs[(std::size_t) channel]; }
        const std::vector<float>& outputBuffer (int channel) const { return audioOutputs[(std::size_t) channel]; }

    private:
        struct ControlPort
        {
            std::string symbol;
            float value;
        };

        /** An atom sequence with room for the events a block carries. */
        struct alignas (8) SequenceBuffer
        {
            LV2_Atom_Sequence header;
            uint8_t space[16384];
        };

        void connectPorts();
        void startInputSequence();
        void offerOutputSpace();

        static const void* getPortValue (const char* symbol, void* self, uint32_t* size, uint32_t* type);
        static void setPortValue (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type);

        LilvWorld* world;
        const LilvPlugin* plugin;
        UridTable& urids;

        int maxBlockSize;
        int32_t minBlock = 1, maxBlock, sequenceSize = sizeof (SequenceBuffer);
        float rateOption = (float) sampleRate;
        std::vector<LV2_Options_Option> options;
        LV2_Feature mapFeature {}, unmapFeature {}, optionsFeature {}, boundedFeature {};
        std::vector<const LV2_Feature*> features;

        LilvInstance* instance = nullptr;
        bool active = false;
        std::vector<std::vector<float>> audioInputs, audioOutputs;
        std::vector<ControlPort> controls;
        SequenceBuffer eventsIn {}, eventsOut {};

        LV2_Atom_Forge forge {};
        LV2_Atom_Forge_Frame inputSequence {};
        LV2_URID patchSet, patchGet, patchProperty, patchValue;
    };

    /** Parameter id -> plain value. */
    using ParameterValues = std::map<std::string, float>;

    /** The values the plug-in announced in its last block; a value announced twice fails the test. */
    ParameterValues announcedOnce (const HostedInstance& instance);

    /** The values in the state the instance saves now. */
    ParameterValues savedValues (LilvWorld* world, UridTable& urids, HostedInstance& instance);

    /** Fails the test for every parameter announced with another value than expected, announced
        but not expected, or expected but not announced. */
    void expectAnnounced (const ParameterValues& announced, const ParameterValues& expected);
}
