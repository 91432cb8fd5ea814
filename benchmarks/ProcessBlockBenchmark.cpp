// The plug-in's processing cost, as ratios to one bare juce::Reverb with the same room
// settings, and whether each target is met:
//
//   build/benchmarks/vesk_benchmarks [--rounds N] [--seconds S]
//
// Every case runs the same long signal (10 s of stereo noise at 48 kHz by default, so the
// input streams from memory rather than repeating one block from the cache) in 512-frame
// blocks; its reference is timed right next to it, in alternating order, once per round.
// Times are the thread's CPU time; ratios are medians over the rounds, so other processes
// on the machine count as little as possible. Exits with 1 when a target is not met.
//
// With Google Benchmark's flags it runs the small benchmarks below instead, e.g.
//   build/benchmarks/vesk_benchmarks --benchmark_filter=ReverbCore
// and `--instructions` runs the core and juce::Reverb once each for callgrind
// (benchmarks/count-instructions.sh); `--plugin-pass N` runs the plug-in once at its start-up
// settings in N-frame blocks, to profile it under callgrind.

#include "Contender.h"
#include "ProcessorContender.h"
#include "ReverbContender.h"
#include "SampleGuardContender.h"
#include "TargetTable.h"
#include "dsp/ParameterLayout.h"
#include "TemporaryPresetsFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int shortBlockSize = 16;

    using Settings = ProcessorContender::Settings;

    Settings everyStageButReverse()
    {
        auto s = ProcessorContender::startUpSettings();
        s[ParamID::preDelay] = 40.0f;
        s[ParamID::highCut] = 8000.0f;
        s[ParamID::lowCut] = 150.0f;
        s[ParamID::veltEffect] = 0.8f;
        s[ParamID::widthMod] = 0.6f;
        return s;
    }

    Settings everythingOn()
    {
        auto s = everyStageButReverse();
        s[ParamID::reverseReverb] = 1.0f;
        return s;
    }

    juce::AudioBuffer<float> noise (double seconds, float level)
    {
        juce::AudioBuffer<float> b (2, (int) (seconds * rate));
        juce::Random random (1);

        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * level);

        return b;
    }

    juce::AudioBuffer<float> silence (double seconds)
    {
        juce::AudioBuffer<float> b (2, (int) (seconds * rate));
        b.clear();
        return b;
    }

    /** The signals every case runs: live input, silence, and the loud input before it. */
    struct Signals
    {
        explicit Signals (double seconds)
            : live (noise (seconds, 0.3f)),
              quiet (silence (seconds)),
              loud (noise (1.0, 1.0f))
        {
        }

        const juce::AudioBuffer<float> live, quiet, loud;
    };

    /** The plug-in at `settings` on live input, and a bare juce::Reverb at its room settings. */
    struct CaseAndBare
    {
        ProcessorContender& processor;
        ReverbContender<juce::Reverb>& bare;
    };

    CaseAndBare addAgainstBare (TargetTable& table, const Signals& signals, const Settings& settings,
                                const juce::String& name, double limit)
    {
        auto& processor = table.own (std::make_unique<ProcessorContender> (signals.live, settings, rate, blockSize));
        auto& bare = table.own (std::make_unique<ReverbContender<juce::Reverb>> (signals.live, processor.room(), rate, blockSize, 2));
        table.add (name + " / bare juce::Reverb", processor, bare, limit);
        return { processor, bare };
    }

    void addFrozen (TargetTable& table, const Signals& signals, const Settings& settings,
                    const juce::String& name, ProcessorContender& live)
    {
        auto& frozen = table.own (std::make_unique<ProcessorContender> (signals.live, settings, rate, blockSize));
        frozen.feed (signals.loud);
        frozen.apply ({ { ParamID::freeze, 1.0f } });
        table.add ("Freeze, " + name + " / live input", frozen, live, 1.05);
    }

    void addSilentTail (TargetTable& table, const Signals& signals, const Settings& settings,
                        const juce::String& name, ProcessorContender& live)
    {
        auto& tail = table.own (std::make_unique<ProcessorContender> (signals.quiet, settings, rate, blockSize));
        tail.leadInWith (signals.loud);
        table.add ("silent tail after loud input, " + name + " / live input", tail, live, 1.05);
    }

    void addShortBlocks (TargetTable& table, const Signals& signals, const Settings& settings,
                         const juce::String& name, ProcessorContender& longBlocks)
    {
        auto& shortBlocks = table.own (std::make_unique<ProcessorContender> (signals.live, settings, rate, shortBlockSize));
        table.add ("16-frame blocks, " + name + " / 512-frame", shortBlocks, longBlocks, 1.15);
    }

    void fillTargets (TargetTable& table, const Signals& signals)
    {
        const auto startUp = ProcessorContender::startUpSettings();
        const auto allButReverse = everyStageButReverse();
        const auto all = everythingOn();

        const auto startUpCase = addAgainstBare (table, signals, startUp, "start-up settings", 0.30);
        addAgainstBare (table, signals, allButReverse, "every stage but Reverse", 0.50);
        const auto allCase = addAgainstBare (table, signals, all, "everything on", 0.70);

        addFrozen (table, signals, startUp, "start-up settings", startUpCase.processor);
        addFrozen (table, signals, all, "everything on", allCase.processor);
        addSilentTail (table, signals, startUp, "start-up settings", startUpCase.processor);
        addSilentTail (table, signals, all, "everything on", allCase.processor);
        addShortBlocks (table, signals, startUp, "start-up settings", startUpCase.processor);
        addShortBlocks (table, signals, all, "everything on", allCase.processor);

        auto& guard = table.own (std::make_unique<SampleGuardContender> (signals.live, blockSize));
        table.add ("sample guard checks / bare juce::Reverb", guard, startUpCase.bare, 0.01);

        auto& core = table.own (std::make_unique<ReverbContender<ReverbCore>> (signals.live, startUpCase.processor.room(), rate, blockSize, 2));
        table.add ("reverb core alone / bare juce::Reverb", core, startUpCase.bare);
    }

    int runTargets (int rounds, double seconds)
    {
        const Signals signals (seconds);
        TargetTable table;
        fillTargets (table, signals);

        std::cout << "Vesk Reverb processing cost, " << juce::SystemStats::getCpuModel() << " ("
                  << juce::SystemStats::getNumCpus() << " CPUs)\n"
                  << rate << " Hz stereo, " << seconds << " s of noise per pass, " << blockSize
                  << "-frame blocks unless named; thread CPU time; median of " << rounds
                  << " interleaved rounds\n\n"
                  << std::flush;

        table.run (rounds);
        table.print (std::cout);

        const bool met = table.allMet();
        std::cout << "\n"
                  << (met ? "Every target met." : "A target is NOT met.") << "\n";
        return met ? 0 : 1;
    }

    /** One pass each of the framework's reverb and the core, for callgrind to count. */
    int runOncePerReverb (double seconds)
    {
        const Signals signals (seconds);
        const auto room = ProcessorContender (signals.live, ProcessorContender::startUpSettings(), rate, blockSize).room();
        ReverbContender<juce::Reverb> framework (signals.live, room, rate, blockSize, 2);
        ReverbContender<ReverbCore> core (signals.live, room, rate, blockSize, 2);
        juce::AudioBuffer<float> work;

        for (Contender* reverb : { (Contender*) &framework, (Contender*) &core })
        {
            work.makeCopyOf (signals.live, true);
            reverb->process (work);
        }

        std::cout << "frames " << signals.live.getNumSamples() << "\n";
        return 0;
    }

    /** One pass of the plug-in at its start-up settings, for callgrind to profile. */
    int runPluginOnce (double seconds, int frames)
    {
        const Signals signals (seconds);
        ProcessorContender plugin (signals.live, ProcessorContender::startUpSettings(), rate, frames);
        juce::AudioBuffer<float> work;
        work.makeCopyOf (signals.live, true);
        plugin.process (work);

        std::cout << "frames " << signals.live.getNumSamples() << "\n";
        return 0;
    }

    //==============================================================================
    // Google Benchmark's cases, for a closer look at one piece.

    /** The core against juce::Reverb alone over ten seconds of noise, the two taken in turn
        for 15 rounds; "ratio" is the core's median CPU time per frame over the framework's. */
    void ReverbCoreAgainstFramework (benchmark::State& state, int numChannels, int frames)
    {
        const Signals signals (10.0);
        const auto room = ProcessorContender (signals.live, ProcessorContender::startUpSettings(), rate, blockSize).room();
        ReverbContender<juce::Reverb> framework (signals.live, room, rate, frames, numChannels);
        ReverbContender<ReverbCore> core (signals.live, room, rate, frames, numChannels);
        Comparison comparison ("core", core, framework);

        for (auto _ : state)
            for (int round = 0; round < 15; ++round)
                comparison.runRound (round);

        state.counters["framework_ns_per_frame"] = comparison.referenceNanosPerFrame();
        state.counters["core_ns_per_frame"] = comparison.measuredNanosPerFrame();
        state.counters["ratio"] = comparison.ratio();
    }

    /** The two checks every block pays for on clean audio, on one block from the cache. */
    void SampleGuardChecks (benchmark::State& state)
    {
        auto block = noise ((double) blockSize / rate, 0.3f);
        float* channels[] = { block.getWritePointer (0), block.getWritePointer (1) };

        for (auto _ : state)
        {
            SampleGuard::cleanInput ({ channels, 2, blockSize });
            benchmark::DoNotOptimize (SampleGuard::silenceIfNotFinite ({ channels, 2, blockSize }));
            benchmark::ClobberMemory();
        }
    }

    bool hasGoogleBenchmarkFlag (int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp (argv[i], "--benchmark", 11) == 0)
                return true;

        return false;
    }

    /** The number after `name` in the arguments, or `fallback`. */
    double option (int argc, char** argv, const char* name, double fallback)
    {
        for (int i = 1; i + 1 < argc; ++i)
            if (std::strcmp (argv[i], name) == 0)
                return juce::String (argv[i + 1]).getDoubleValue();

        return fallback;
    }

    bool hasFlag (int argc, char** argv, const char* name)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp (argv[i], name) == 0)
                return true;

        return false;
    }
}

BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, stereo, 2, blockSize)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, mono, 1, blockSize)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, stereo_blocks_of_16, 2, shortBlockSize)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (SampleGuardChecks);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const testing_support::TemporaryPresetsFile presetsFile;

    if (hasGoogleBenchmarkFlag (argc, argv))
    {
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    const auto seconds = option (argc, argv, "--seconds", 10.0);

    if (hasFlag (argc, argv, "--instructions"))
        return runOncePerReverb (seconds);

    if (const auto frames = (int) option (argc, argv, "--plugin-pass", 0.0); frames > 0)
        return runPluginOnce (seconds, frames);

    return runTargets (juce::jmax (1, (int) option (argc, argv, "--rounds", 31)), seconds);
}
