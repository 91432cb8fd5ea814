/*
 * Tests that ParameterChangeWatch calls its callback once when a watched parameter's plain value
 * changes, and not at all when it does not. The parameterised test moves a knob or a switch to a
 * normalised target and counts the calls. The second test changes one watched parameter from
 * another thread and checks the callback runs on that thread. It then changes the other watched
 * parameter after the watch's scope has ended and checks that no further call arrives.
 */
#include "CaseName.h"
#include "editor/ParameterChangeWatch.h"
#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    // Each case moves one parameter to a normalised value computed from that parameter and expects
    // that many callback calls.
    struct MoveCase
    {
        const char* name;
        const char* paramID;
        // Takes the parameter so a target can depend on its range or current state, e.g.
        // convertTo0to1 (42.0f) for a plain Pre Delay of 42.
        float (*normalisedTarget) (const juce::RangedAudioParameter&);
        // Zero where the target leaves the plain value as it was: the knob's own current value, or
        // 0.3 on a switch that is off.
        int expectedCalls;
    };

    // Pre Delay is a knob, Freeze a switch (off until the case moves it).
    const MoveCase moveCases[] {
        { "ANewKnobValue", ParamID::preDelay, [] (const juce::RangedAudioParameter& p) { return p.convertTo0to1 (42.0f); }, 1 },
        { "TheKnobsOwnValueAgain", ParamID::preDelay, [] (const juce::RangedAudioParameter& p) { return p.getValue(); }, 0 },
        { "ASwitchFlipped", ParamID::freeze, [] (const juce::RangedAudioParameter&) { return 1.0f; }, 1 },
        { "ASwitchMovedWithinItsStep", ParamID::freeze, [] (const juce::RangedAudioParameter&) { return 0.3f; }, 0 },
    };

    // Lets gtest print a case by its name rather than as raw bytes.
    void PrintTo (const MoveCase& c, std::ostream* os) { *os << c.name; }

    class ParameterChangeWatchReports : public ::testing::TestWithParam<MoveCase>
    {
    };
}

TEST_P (ParameterChangeWatchReports, ANewPlainValueOnly)
{
    CorvaneAudioProcessor processor;
    auto& parameter = *processor.apvts.getParameter (GetParam().paramID);
    int calls = 0;
    // Declared after calls, so the watch is destroyed first and its callback never touches a dead
    // counter.
    const ParameterChangeWatch watch ({ &parameter }, [&calls] { ++calls; });

    // No messages are delivered before the check, so the callback must run inside
    // setValueNotifyingHost itself.
    parameter.setValueNotifyingHost (GetParam().normalisedTarget (parameter));

    EXPECT_EQ (calls, GetParam().expectedCalls);
}

// The first argument is an empty instantiation prefix.
INSTANTIATE_TEST_SUITE_P (, ParameterChangeWatchReports, ::testing::ValuesIn (moveCases), testing_support::CaseName());

TEST (ParameterChangeWatch, CallsBackOnTheThreadThatChangedTheParameterAndNotOnceItIsGone)
{
    CorvaneAudioProcessor processor;
    auto& damping = *processor.apvts.getParameter (ParamID::damping);
    auto& width = *processor.apvts.getParameter (ParamID::width);
    // Atomics because the callback writes these on the host thread while the main thread reads
    // them.
    std::atomic<int> calls { 0 };
    std::atomic<bool> calledOnHostThread { false };
    std::thread::id hostThread;

    {
        const ParameterChangeWatch watch ({ &damping, &width }, [&] {
            ++calls;
            calledOnHostThread = std::this_thread::get_id() == hostThread;
        });

        // hostThread is set before the change on the same thread, so the callback can compare
        // against it.
        std::thread host ([&] {
            hostThread = std::this_thread::get_id();
            width.setValueNotifyingHost (0.123f);
        });
        // Joining makes sure the callback has finished before the counts are checked.
        host.join();

        EXPECT_EQ (calls, 1);
        EXPECT_TRUE (calledOnHostThread);
    }

    // damping was watched too, so the count staying at 1 shows the destroyed watch no longer
    // reports.
    damping.setValueNotifyingHost (0.321f);
    EXPECT_EQ (calls, 1);
}
