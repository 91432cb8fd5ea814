// The plug-in's parameters are LV2 patch:Parameters, not control ports, so a host learns their
// values only from the patch:Set messages on the plug-in's notify port. Hosts that show or
// automate them ask with a patch:Get once the plug-in runs, and expect every value again after a
// state restore; a host that never hears a value shows 0, below the minimum of some parameters.

#include "LilvHost.h"

#include <string>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 256;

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
        ParameterValues announcedInNextBlock()
        {
            hosted->runBlock (blockSize);
            return announcedOnce (*hosted);
        }

        /** The values a new instance starts with, from the state it saves. */
        ParameterValues startingValues()
        {
            HostedInstance fresh (bundle->world, bundle->plugin, urids, blockSize);
            const auto values = savedValues (bundle->world, urids, fresh);
            EXPECT_EQ (values.size(), busySettings().size()) << "parameters in the state a new instance saves";
            return values;
        }

        static ParameterValues valuesOf (const std::vector<ParameterSetting>& settings)
        {
            ParameterValues values;

            for (const auto& setting : settings)
                values[setting.id] = setting.value;

            return values;
        }

        static std::unique_ptr<BuiltBundle> bundle;
        UridTable urids;
        std::unique_ptr<HostedInstance> hosted;
    };

    std::unique_ptr<BuiltBundle> Lv2ParameterAnnouncement::bundle;

    TEST_F (Lv2ParameterAnnouncement, AnnouncesEveryValueInItsFirstBlockAndThenOnlyChanges)
    {
        expectAnnounced (announcedInNextBlock(), startingValues());
        expectAnnounced (announcedInNextBlock(), {});
    }

    TEST_F (Lv2ParameterAnnouncement, AnswersAPatchGetWithEveryCurrentValue)
    {
        announcedInNextBlock();
        hosted->queueParameterChange (uridOf ("highCut"), 5000.0f);
        hosted->queueParameterChange (uridOf ("reverseReverb"), 1.0f);
        expectAnnounced (announcedInNextBlock(), {});   // a host's own change is not echoed

        hosted->queueValueRequest();
        auto expected = startingValues();
        expected["highCut"] = 5000.0f;
        expected["reverseReverb"] = 1.0f;
        expectAnnounced (announcedInNextBlock(), expected);
    }

    TEST_F (Lv2ParameterAnnouncement, AnswersAPatchGetForOneParameterWithThatValueAlone)
    {
        announcedInNextBlock();
        hosted->queueValueRequest (uridOf ("veltSpeed"));
        expectAnnounced (announcedInNextBlock(), { { "veltSpeed", startingValues().at ("veltSpeed") } });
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
            expectAnnounced (announcedInNextBlock(), valuesOf (busySettings()));
        }
    }
}
