// Runs the built LV2 in a plain lilv host with the plug-in's own UI open and parameters moving
// every block, and counts what the audio thread asks of the allocator inside run(): a real-time
// thread must never wait on the allocator's locks.
//
// The UI is the bundle's X11 UI, embedded in a window of this host (LilvUi.h).

#include "AllocatorCalls.h"
#include "EditorDisplay.h"
#include "LilvUi.h"

#include <algorithm>
#include <vector>

namespace
{
    using namespace hosttest;

    constexpr int blockSize = 480;
    constexpr int numBlocks = 1000;   // about three seconds: some 90 ticks of the editor's timer

    TEST (Lv2Allocation, RunNeverCallsTheAllocatorWhileTheEditorIsOpenAndParametersMove)
    {
        const BuiltBundle bundle;
        ASSERT_NE (bundle.plugin, nullptr) << "no plug-in " << pluginUri << " in bundle " << lv2BundleDir();

        UridTable urids;
        HostedInstance hosted (bundle.world, bundle.plugin, urids, blockSize);
        ASSERT_TRUE (hosted.valid()) << "instantiation failed";
        ASSERT_EQ (hosted.numAudioInputs(), 2);

        const auto preset = presetFor (bundle.world, urids, busySettings());
        ASSERT_NE (preset, nullptr);
        hosted.restore (preset.get());
        hosted.activate();

        ASSERT_TRUE (readyDisplayForEditors()) << "no X display (the host tests run under xvfb-run)";
        HostWindow window;
        ASSERT_TRUE (window.valid());
        HostedUi ui (bundle.world, bundle.plugin, hosted, urids, window);
        ASSERT_TRUE (ui.isOpen());
        ui.idle();

        std::vector<LV2_URID> parameterUrids;

        for (const auto& setting : busySettings())
            parameterUrids.push_back (urids.toUrid ((pluginUri + ":" + setting.id).c_str()));

        const auto input = makeTestSignal (2.0);
        const auto inputLength = input.front().size() / blockSize * blockSize;
        AllocatorCalls calls, editorCalls;   // on the audio thread, and on the message thread

        runOnAudioThread (
            numBlocks, [&] (int block) {
            const auto start = (std::ptrdiff_t) ((std::size_t) block * blockSize % inputLength);

            for (int ch = 0; ch < 2; ++ch)
                std::copy_n (input[(std::size_t) ch].begin() + start, blockSize, hosted.inputBuffer (ch).begin());

            const auto move = automationMoveFor (block);
            hosted.queueParameterChange (parameterUrids[move.parameter], move.plainValue());

            const ScopedAllocatorCallCount count;
            hosted.runBlock (blockSize);
            calls += count.calls(); },
            [&] {
                const ScopedAllocatorCallCount count;
                ui.idle();
                editorCalls += count.calls();
            });

        EXPECT_GT (editorCalls.total(), 0u) << "the editor did nothing on the message thread meanwhile";
        EXPECT_EQ (calls.total(), 0u)
            << calls.allocations << " allocations and " << calls.releases << " releases in " << numBlocks
            << " blocks (" << (double) calls.total() / numBlocks << " calls a block); the first from:\n"
            << calls.describeFirstCall();
    }
}
