#include "EditorTestSupport.h"
#include "dsp/ParameterLayout.h"
#include "PendingMessages.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace testing_support;

namespace
{
    constexpr int blockSize = 256;

    /** Plays noise through the processor on a thread of its own until stopped, moving one
        parameter before every block the way host automation arrives with the block. */
    class AudioThread
    {
    public:
        explicit AudioThread (CorvaneAudioProcessor& p)
            : processor (p),
              thread ([this] { run(); })
        {
        }

        ~AudioThread() { stop(); }

        void stop()
        {
            stopping = true;

            if (thread.joinable())
                thread.join();
        }

        std::atomic<int> blocks { 0 };
        std::atomic<int> nonFiniteBlocks { 0 };

    private:
        void run()
        {
            const auto noise = makeNoise (2, blockSize, 11);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (5);
            auto& automated = *processor.apvts.getParameter (ParamID::widthMod);

            while (! stopping)
            {
                automated.setValueNotifyingHost (random.nextFloat());

                buffer.makeCopyOf (noise, true);
                processor.processBlock (buffer, midi);

                if (! isFinite (buffer))
                    ++nonFiniteBlocks;

                ++blocks;
            }
        }

        static bool isFinite (const juce::AudioBuffer<float>& buffer)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        return false;

            return true;
        }

        CorvaneAudioProcessor& processor;
        std::atomic<bool> stopping { false };
        std::thread thread;
    };

    juce::MemoryBlock stateOf (CorvaneAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

// What a host and a user do to a playing instance with its window open: the message thread moves
// knobs, steps through the presets, saves and restores the state and runs the editor's timer, while the audio
// thread processes and applies automation. A ThreadSanitizer build (scripts/run-sanitizers)
// runs this test to find data races between the two.
TEST (CorvaneAudioProcessorThreads, HostCallsOnTheMessageThreadWhileTheAudioThreadPlays)
{
    OpenEditor open;
    auto& processor = open.processor;
    prepareStereo (processor, 48000.0, blockSize);

    AudioThread audio (processor);
    auto savedState = stateOf (processor);

    for (int round = 0; round < 40; ++round)
    {
        open.setParameter (ParamID::roomSize, (float) (round % 10) / 10.0f);
        open.setParameter (ParamID::freeze, (float) (round % 3 == 0));
        open.editor->presetBar.controller.stepForward();

        // The host saves the project, and later reopens it over whatever has changed since.
        if (round % 4 == 1)
            savedState = stateOf (processor);
        else if (round % 4 == 3)
            processor.setStateInformation (savedState.getData(), (int) savedState.getSize());

        open.editor->timerCallback();

        // Lets the framework's timer thread post real ticks of the editor's timer as well.
        juce::Thread::sleep (2);
        deliverPendingMessages();
    }

    audio.stop();

    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_EQ (audio.nonFiniteBlocks.load(), 0);

    for (const auto* id : kPresetParamIDs)
    {
        const auto& range = processor.apvts.getParameterRange (id);
        const auto value = open.parameter (id);
        EXPECT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end) << id << " = " << value;
    }
}
