// Runs the built VST3 through the framework's hosting with its editor open and parameters moving
// every block, and counts what the audio thread asks of the allocator inside processBlock: a
// real-time thread must never wait on the allocator's locks.

#include "AllocatorCalls.h"
#include "EditorDisplay.h"
#include "PendingMessages.h"
#include "Vst3Host.h"

#include <memory>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 480;
    constexpr int numBlocks = 1000;   // about three seconds: some 90 ticks of the editor's timer

    TEST (Vst3Allocation, ProcessBlockNeverCallsTheAllocatorWhileTheEditorIsOpenAndParametersMove)
    {
        Vst3Host host;
        const auto instance = host.createInstance (blockSize);
        ASSERT_NE (instance, nullptr);

        const auto state = hostStateFor (busySettings());
        instance->setStateInformation (state.getData(), (int) state.getSize());
        instance->prepareToPlay (sampleRate, blockSize);

        // On screen, as a host shows it.
        ASSERT_TRUE (readyDisplayForEditors()) << "no X display (the host tests run under xvfb-run)";
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        testing_support::deliverPendingMessages();
        ASSERT_TRUE (editor->isShowing());

        const auto input = makeTestSignal (2.0);
        const auto inputLength = input.front().size() / blockSize * blockSize;
        const auto& parameters = instance->getParameters();
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        AllocatorCalls calls, editorCalls;   // on the audio thread, and on the message thread

        // Block 0 is not counted. On a thread's first block, the framework's hosting sizes its
        // own channel lists, and the plug-in's wrapper first touches its thread-local flags, for
        // which glibc allocates a loaded library's thread-local storage once per thread.
        runOnAudioThread (
            numBlocks + 1, [&] (int block) {
            const auto start = (std::size_t) block * blockSize % inputLength;

            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, input[(std::size_t) ch].data() + start, blockSize);

            const auto move = automationMoveFor (block);
            parameters[(int) move.parameter]->setValue (move.normalised);

            if (block == 0)
            {
                instance->processBlock (buffer, midi);
                return;
            }

            const ScopedAllocatorCallCount count;
            instance->processBlock (buffer, midi);
            calls += count.calls(); },
            [&] {
                const ScopedAllocatorCallCount count;
                testing_support::deliverPendingMessages();
                editorCalls += count.calls();
            });

        editor.reset();
        instance->releaseResources();

        EXPECT_GT (editorCalls.total(), 0u) << "the editor did nothing on the message thread meanwhile";
        EXPECT_EQ (calls.total(), 0u)
            << calls.allocations << " allocations and " << calls.releases << " releases in " << numBlocks
            << " blocks (" << (double) calls.total() / numBlocks << " calls a block); the first from:\n"
            << calls.describeFirstCall();
    }
}
