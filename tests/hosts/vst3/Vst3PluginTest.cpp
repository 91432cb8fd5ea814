// Loads the built VST3 bundle through the framework's own plug-in hosting, as a JUCE-based host
// does, and checks the parameter list, state save and restore, and the processed audio.

#include "Vst3Host.h"

#include <cmath>
#include <memory>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 480;   // not a power of two, and the rendered length is not a multiple of it
    constexpr double materialSeconds = 3.0;
    constexpr double tailSeconds = 1.5;

    class Vst3Plugin : public ::testing::Test
    {
    protected:
        // Scanning the bundle once serves every test in the suite; each test then makes its own
        // fresh instances from that one scan.
        static void SetUpTestSuite()
        {
            host = std::make_unique<Vst3Host>();
        }

        static void TearDownTestSuite()
        {
            // Destroys the host after the last test, while main's GUI initialiser is still alive,
            // since RUN_ALL_TESTS returns before it goes out of scope.
            host.reset();
        }

        void SetUp() override
        {
            // A fatal assertion in SetUp skips the test body, so no test runs against a scan that
            // found nothing or more than one type.
            ASSERT_EQ (host->types().size(), 1) << "plug-in types found in " << vst3BundleFolder().getFullPathName();
        }

        static std::unique_ptr<juce::AudioPluginInstance> createInstance()
        {
            return host->createInstance (blockSize);
        }

        // Compares normalised values within 1e-6, so a plain value is judged through its range.
        // For example, 5 on a 0 to 10 range must read 0.5. Parameters past the settings, such as
        // the wrapper's bypass, are not checked. A failed ASSERT here returns only from this
        // helper.
        static void expectValues (juce::AudioPluginInstance& instance, const std::vector<ParameterSetting>& settings,
                                  const char* what)
        {
            const auto& params = instance.getParameters();
            ASSERT_GE (params.size(), (int) settings.size());

            for (std::size_t i = 0; i < settings.size(); ++i)
                EXPECT_NEAR (params[(int) i]->getValue(), settings[i].normalised(), 1e-6)
                    << what << ": " << settings[i].id << " reads "
                    << params[(int) i]->getCurrentValueAsText() << ", expected " << settings[i].valueText;
        }

        static std::unique_ptr<Vst3Host> host;
    };

    std::unique_ptr<Vst3Host> Vst3Plugin::host;

    TEST_F (Vst3Plugin, PublishesTheFourteenParametersInOrderWithTheirNames)
    {
        const auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (host->types()[0]->name, "Vesk Reverb");

        const auto& params = instance->getParameters();
        const auto& expected = busySettings();
        ASSERT_GE (params.size(), (int) expected.size());

        // Index i must carry the name of busySettings()[i], so a reordering fails even when every
        // name is present.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (params[(int) i]->getName (1024), juce::String (expected[i].name)) << "parameter " << i;

        // The VST3 wrapper adds a host bypass switch of its own; nothing else may follow ours.
        for (int i = (int) expected.size(); i < params.size(); ++i)
            EXPECT_EQ (params[i], instance->getBypassParameter())
                << "unexpected extra parameter " << i << " '" << params[i]->getName (1024) << "'";
    }

    TEST_F (Vst3Plugin, ReportsItsNameVersionAndMaker)
    {
        // The same name, version and maker are checked both in the scan's description and in a
        // live instance's description.
        const auto& description = *host->types()[0];
        EXPECT_EQ (description.name, "Vesk Reverb");
        EXPECT_EQ (description.version, "1.0.6");
        EXPECT_EQ (description.manufacturerName, "Quillory");
        EXPECT_FALSE (description.isInstrument);

        const auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->getName(), "Vesk Reverb");
        EXPECT_EQ (instance->getPluginDescription().version, "1.0.6");
        EXPECT_EQ (instance->getPluginDescription().manufacturerName, "Quillory");
    }

    TEST_F (Vst3Plugin, StateRestoredIntoAnotherInstanceSavesBackUnchanged)
    {
        // Two fresh instances on each pass, so values left over from the busy pass cannot carry
        // into the alternative one.
        for (const auto* settings : { &busySettings(), &alternativeSettings() })
        {
            SCOPED_TRACE (settings == &busySettings() ? "busy settings" : "alternative settings");

            const auto first = createInstance();
            const auto second = createInstance();
            ASSERT_TRUE (first != nullptr && second != nullptr);

            const auto blob = hostStateFor (*settings);
            ASSERT_GT (blob.getSize(), 0u);
            first->setStateInformation (blob.getData(), (int) blob.getSize());
            expectValues (*first, *settings, "after loading the settings");

            juce::MemoryBlock saved;
            first->getStateInformation (saved);
            ASSERT_GT (saved.getSize(), 0u) << "the host saved an empty state";

            // The second instance loads the bytes the first saved, so the round trip goes through
            // the host's own saved format.
            second->setStateInformation (saved.getData(), (int) saved.getSize());
            expectValues (*second, *settings, "second instance after restoring the saved state");

            juce::MemoryBlock savedAgain;
            second->getStateInformation (savedAgain);
            // MemoryBlock equality is byte for byte, so even a reordered attribute in the saved
            // state fails here.
            EXPECT_TRUE (savedAgain == saved)
                << "the state saved by the second instance differs from the one it was given";
        }
    }

    TEST_F (Vst3Plugin, ProcessesSampleForSampleLikeTheRenderTool)
    {
        const auto input = makeTestSignal (materialSeconds);
        // Renders the reference with the same block size and tail, so that both runs see the same
        // block boundaries.
        const auto rendered = renderWithTool (busySettings(), input, blockSize, tailSeconds);
        ASSERT_FALSE (rendered.empty());

        const auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        ASSERT_EQ (instance->getTotalNumInputChannels(), 2);
        ASSERT_EQ (instance->getTotalNumOutputChannels(), 2);

        // Settings before prepareToPlay, as when a host opens a session.
        const auto blob = hostStateFor (busySettings());
        instance->setStateInformation (blob.getData(), (int) blob.getSize());
        instance->prepareToPlay (sampleRate, blockSize);

        // llround(1.5 * 44100) gives 66150 samples of silence after the material, so the reverb
        // tail is compared as well.
        const auto whole = withSilenceAppended (input, (std::size_t) std::llround (tailSeconds * sampleRate));
        const auto length = whole.front().size();
        Channels output (2, std::vector<float> (length));
        juce::MidiBuffer midi;

        for (std::size_t start = 0; start < length; start += (std::size_t) blockSize)
        {
            // The final block takes only what remains, so the instance also processes one short
            // block, as the tool's run does with this length.
            const auto n = (int) std::min<std::size_t> ((std::size_t) blockSize, length - start);
            juce::AudioBuffer<float> block (2, n);

            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, whole[(size_t) ch].data() + start, n);

            // The MIDI buffer stays empty for every block; only audio and the restored state drive
            // the output.
            instance->processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (block.getReadPointer (ch), n, output[(size_t) ch].begin() + (std::ptrdiff_t) start);
        }

        instance->releaseResources();
        // The block size lets a mismatch be reported by block and by offset within the block.
        EXPECT_TRUE (identicalSamples (rendered, output, blockSize));
    }
}

int main (int argc, char** argv)
{
    // Hosting needs the message manager; this thread is its message thread.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
