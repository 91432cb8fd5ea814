// Cost of one 512-sample stereo block at 44.1 kHz, against the bare stock reverb with the
// same room settings measured in the same run. Compare the "ratio" counters:
//   start-up settings <= 1.30, every stage but Reverse <= 1.35, everything on <= 2.35,
//   silent tail after loud input no slower than the same settings on live input, and the
//   input and output checks of the sample guard <= 0.02 of the bare reverb.
// Run: build/benchmarks/vesk_benchmarks  (add --benchmark_repetitions=5 for steadier figures)
//
// ReverbCoreAgainstFramework times the project's reverb core against juce::Reverb alone, at
// 48 kHz in 512-frame blocks (and 16-frame ones) over ten seconds of noise, the two taken in
// turn for 15 rounds; "ratio" is the core's median CPU time per frame over the framework's.
//   build/benchmarks/vesk_benchmarks --benchmark_filter=ReverbCore

#include "plugin/CorvaneAudioProcessor.h"
#include "dsp/ParameterLayout.h"
#include "dsp/SampleGuard.h"
#include "TemporaryPresetsFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;

    using Settings = std::map<juce::String, float>;

    Settings startUp()
    {
        CorvaneAudioProcessor fresh;
        Settings s;
        for (const auto* id : kPresetParamIDs)
            s[id] = fresh.apvts.getRawParameterValue (id)->load();
        return s;
    }

    Settings everyStageButReverse()
    {
        auto s = startUp();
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

    juce::AudioBuffer<float> noise (float level)
    {
        juce::AudioBuffer<float> b (2, blockSize);
        juce::Random r (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                b.setSample (ch, i, (r.nextFloat() * 2.0f - 1.0f) * level);
        return b;
    }

    /** Nanoseconds per block of the bare reverb, measured once and shared by every ratio. */
    double& bareReverbNanos()
    {
        static double nanos = 0.0;
        return nanos;
    }

    juce::Reverb::Parameters roomOf (const Settings& s)
    {
        juce::Reverb::Parameters p;
        p.roomSize = s.at (ParamID::roomSize);
        p.damping = s.at (ParamID::damping);
        p.wetLevel = s.at (ParamID::wetLevel);
        p.dryLevel = 1.0f - p.wetLevel;
        p.width = s.at (ParamID::width);
        return p;
    }

    void BareJuceReverb (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        juce::Reverb reverb;
        reverb.setParameters (roomOf (startUp()));
        reverb.setSampleRate (rate);
        const auto input = noise (0.3f);
        juce::AudioBuffer<float> block (2, blockSize);

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);
            reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        const auto start = std::chrono::steady_clock::now();
        const int extra = 2000;
        for (int i = 0; i < extra; ++i)
        {
            block.makeCopyOf (input, true);
            reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        }
        bareReverbNanos() = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count() / extra;
    }

    void runProcessor (benchmark::State& state, const Settings& settings, float inputLevel, bool warmWithLoudInput)
    {
        CorvaneAudioProcessor processor;
        for (const auto& [id, value] : settings)
        {
            auto* p = processor.apvts.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }

        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (2, blockSize);

        if (warmWithLoudInput)
        {
            const auto loud = noise (1.0f);
            for (int i = 0; i < 200; ++i)
            {
                block.makeCopyOf (loud, true);
                processor.processBlock (block, midi);
            }
        }

        const auto input = noise (inputLevel);
        const auto start = std::chrono::steady_clock::now();
        juce::int64 blocks = 0;

        for (auto _ : state)
        {
            block.makeCopyOf (input, true);
            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
            ++blocks;
        }

        const double nanos = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count() / (double) blocks;
        if (bareReverbNanos() > 0.0)
            state.counters["ratio"] = nanos / bareReverbNanos();
        state.counters["realtime_x"] = (blockSize / rate) / (nanos * 1.0e-9);
    }

    /** The two checks every block pays for on clean audio: the input screen before the
        pre-delay and the finiteness check of the output. */
    void SampleGuardChecks (benchmark::State& state)
    {
        auto block = noise (0.3f);
        float* channels[] = { block.getWritePointer (0), block.getWritePointer (1) };
        const auto start = std::chrono::steady_clock::now();
        juce::int64 blocks = 0;

        for (auto _ : state)
        {
            SampleGuard::cleanInput ({ channels, 2, blockSize });
            benchmark::DoNotOptimize (SampleGuard::silenceIfNotFinite ({ channels, 2, blockSize }));
            benchmark::ClobberMemory();
            ++blocks;
        }

        const double nanos = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count() / (double) blocks;
        if (bareReverbNanos() > 0.0)
            state.counters["ratio"] = nanos / bareReverbNanos();
    }

    /** CPU time of this thread, so that other processes on a busy machine count less. */
    double threadSeconds()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    double median (std::vector<double> values)
    {
        std::nth_element (values.begin(), values.begin() + (long) values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    /** Runs a whole long signal through the reverb in place, `frames` at a time, and returns
        the CPU seconds taken. Kept out of line so that callgrind can count each reverb alone. */
    template <typename Reverb>
    [[gnu::noinline]] double processInBlocks (Reverb& reverb, std::vector<float>* channels, int numChannels, int frames)
    {
        const auto numFrames = (int) channels[0].size();
        const auto start = threadSeconds();

        for (int pos = 0; pos < numFrames; pos += frames)
        {
            const int n = juce::jmin (frames, numFrames - pos);

            if (numChannels > 1)
                reverb.processStereo (channels[0].data() + pos, channels[1].data() + pos, n);
            else
                reverb.processMono (channels[0].data() + pos, n);
        }

        return threadSeconds() - start;
    }

    void ReverbCoreAgainstFramework (benchmark::State& state, int numChannels, int frames)
    {
        constexpr double coreRate = 48000.0;
        constexpr int rounds = 15;
        const auto numFrames = (size_t) (10.0 * coreRate);

        juce::ScopedNoDenormals noDenormals;
        const auto settings = roomOf (startUp());
        juce::Reverb framework;
        ReverbCore core;

        framework.setSampleRate (coreRate);
        core.setSampleRate (coreRate);
        framework.setParameters (settings);
        core.setParameters (settings);

        std::vector<float> input[2], work[2];
        juce::Random random (1);

        for (auto& channel : input)
            for (size_t i = 0; i < numFrames; ++i)
                channel.push_back ((random.nextFloat() * 2.0f - 1.0f) * 0.3f);

        std::vector<double> frameworkSeconds, coreSeconds;

        for (auto _ : state)
        {
            for (int round = 0; round < rounds; ++round)
            {
                // Each goes first in every other round, so neither always inherits a warm cache.
                for (int turn = 0; turn < 2; ++turn)
                {
                    std::copy (std::begin (input), std::end (input), std::begin (work));

                    if ((turn + round) % 2 == 0)
                        frameworkSeconds.push_back (processInBlocks (framework, work, numChannels, frames));
                    else
                        coreSeconds.push_back (processInBlocks (core, work, numChannels, frames));

                    benchmark::DoNotOptimize (work[0].data());
                }
            }
        }

        const double frameworkNanos = median (frameworkSeconds) * 1.0e9 / (double) numFrames;
        const double coreNanos = median (coreSeconds) * 1.0e9 / (double) numFrames;
        state.counters["framework_ns_per_frame"] = frameworkNanos;
        state.counters["core_ns_per_frame"] = coreNanos;
        state.counters["ratio"] = coreNanos / frameworkNanos;
    }

    void StartUpSettings (benchmark::State& s)        { runProcessor (s, startUp(), 0.3f, false); }
    void EveryStageButReverse (benchmark::State& s)   { runProcessor (s, everyStageButReverse(), 0.3f, false); }
    void EverythingOn (benchmark::State& s)           { runProcessor (s, everythingOn(), 0.3f, false); }
    void EverythingOnSilentTail (benchmark::State& s) { runProcessor (s, everythingOn(), 0.0f, true); }
}

BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, stereo, 2, blockSize)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, mono, 1, blockSize)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReverbCoreAgainstFramework, stereo_blocks_of_16, 2, 16)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BareJuceReverb);
BENCHMARK (SampleGuardChecks);
BENCHMARK (StartUpSettings);
BENCHMARK (EveryStageButReverse);
BENCHMARK (EverythingOn);
BENCHMARK (EverythingOnSilentTail);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const testing_support::TemporaryPresetsFile presetsFile;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
