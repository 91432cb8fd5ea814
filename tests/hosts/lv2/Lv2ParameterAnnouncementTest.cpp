// The plug-in's parameters are LV2 patch:Parameters, not control ports, so a host learns their
// values only from the patch:Set messages on the plug-in's notify port. Hosts that show or
// automate them ask with a patch:Get once the plug-in runs, and expect every value again after a
// state restore; a host that never hears a value shows 0, below the minimum of some parameters.

#include "LilvHost.h"

#include <cmath>
#include <map>
#include <string>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 256;

    /** Parameter id -> plain value. */
    using Values = std::map<std::string, float>;

    class Lv2ParameterAnnouncement : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite() { bundle = std::make_unique<BuiltBundle>(); }
        static void TearDownTestSuite() { bundle.reset(); }

        void SetUp() override
        {
            ASSERT_NE (bundle->plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << lv2BundleDir();
            hosted = std::make_unique<HostedInstance> (bundle->world, bundle->plugin, urids, blockSize);
            ASSERT_TRUE (hosted->valid()) << "instantiation failed";
        }

        LV2_URID uridOf (const std::string& id) { return urids.toUrid ((pluginUri + ":" + id).c_str()); }

        /** Runs one block and collects the values the plug-in announced in it; a value announced
            twice in one block fails the test. */
        Values announcedInNextBlock()
        {
            hosted->runBlock (blockSize);
            Values values;
            const auto prefix = pluginUri + ":";

            for (const auto& [urid, value] : hosted->announcedValues())
            {
                const std::string uri = urids.toUri (urid) != nullptr ? urids.toUri (urid) : "";
                const auto id = uri.rfind (prefix, 0) == 0 ? uri.substr (prefix.size()) : uri;
                EXPECT_TRUE (values.emplace (id, value).second) << id << " announced twice in one block";
            }

            return values;
        }

        /** The values a new instance starts with, from the state it saves. */
        Values startingValues()
        {
            HostedInstance fresh (bundle->world, bundle->plugin, urids, blockSize);
            const auto saved = fresh.save();
            Values values;

            if (saved == nullptr)
                ADD_FAILURE() << "a new instance saved no state";
            else
                for (const auto& [id, text] : parameterValuesIn (bundle->world, urids, saved.get()))
                    values[id] = std::stof (text);

            EXPECT_EQ (values.size(), busySettings().size()) << "parameters in the state a new instance saves";
            return values;
        }

        static Values valuesOf (const std::vector<ParameterSetting>& settings)
        {
            Values values;

            for (const auto& setting : settings)
                values[setting.id] = setting.value;

            return values;
        }

        static void expectValues (const Values& announced, const Values& expected)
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
                EXPECT_EQ (expected.count (id), 1u) << id << " was announced (as " << value << ") but not asked for";
        }

        static std::unique_ptr<BuiltBundle> bundle;
        UridTable urids;
        std::unique_ptr<HostedInstance> hosted;
    };

    std::unique_ptr<BuiltBundle> Lv2ParameterAnnouncement::bundle;

    TEST_F (Lv2ParameterAnnouncement, AnnouncesEveryValueInItsFirstBlockAndThenOnlyChanges)
    {
        expectValues (announcedInNextBlock(), startingValues());
        expectValues (announcedInNextBlock(), {});
    }

    TEST_F (Lv2ParameterAnnouncement, AnswersAPatchGetWithEveryCurrentValue)
    {
        announcedInNextBlock();
        hosted->queueParameterChange (uridOf ("highCut"), 5000.0f);
        hosted->queueParameterChange (uridOf ("reverseReverb"), 1.0f);
        expectValues (announcedInNextBlock(), {});   // a host's own change is not echoed

        hosted->queueValueRequest();
        auto expected = startingValues();
        expected["highCut"] = 5000.0f;
        expected["reverseReverb"] = 1.0f;
        expectValues (announcedInNextBlock(), expected);
    }

    TEST_F (Lv2ParameterAnnouncement, AnswersAPatchGetForOneParameterWithThatValueAlone)
    {
        announcedInNextBlock();
        hosted->queueValueRequest (uridOf ("veltSpeed"));
        expectValues (announcedInNextBlock(), { { "veltSpeed", startingValues().at ("veltSpeed") } });
    }

    TEST_F (Lv2ParameterAnnouncement, AnnouncesEveryValueAfterEachStateRestore)
    {
        announcedInNextBlock();
        const auto preset = presetFor (bundle->world, urids, busySettings());
        ASSERT_NE (preset, nullptr);

        // Restoring the same state twice: the second changes nothing, and still tells the host all.
        for (int restore = 1; restore <= 2; ++restore)
        {
            SCOPED_TRACE ("restore " + std::to_string (restore));
            hosted->restore (preset.get());
            expectValues (announcedInNextBlock(), valuesOf (busySettings()));
        }
    }
}
