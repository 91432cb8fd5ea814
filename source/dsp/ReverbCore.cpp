/*
 * Runs a comb-and-all-pass reverb in place on one or two channels. Each chunk of up to maxChunk
 * samples is summed to a mono feed scaled by gain, sent through a bank of parallel feedback combs
 * per channel that add into wet, then through all-passes in series, and mixed back with the dry
 * input by per-sample gain ramps. readChunk turns the smoothed settings into those ramps and skips
 * them while they rest. setSampleRate lays every line out in one block and clears it; the combs
 * run four at a time in Float4 lanes, with scalar steps around each wrap.
 */
#include "ReverbCore.h"

#include "Float4.h"
#include "SameNumber.h"

#include <cstring>

namespace
{
    // Comb lengths in samples at 44100 Hz; setSampleRate scales them to the rate, and the right
    // channel's lines are stereoSpread samples longer.
    constexpr short combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };   // at 44100 Hz
    constexpr short allPassTunings[] = { 556, 441, 341, 225 };
    // Added to every right-channel tuning: the first comb is 1116 samples on the left and 1139 on
    // the right at 44100 Hz.
    constexpr int stereoSpread = 23;

    /** The framework's JUCE_UNDENORMALISE: on Intel it adds and removes 0.1, which also
        rounds away any magnitude far below 0.1, so it changes the numbers and must be kept. */
    template <typename Value>
    Value undenormalise (Value x) noexcept
    {
#if JUCE_INTEL
        x = x + 0.1f;
        x = x - 0.1f;
#endif
        return x;
    }

    // The same add and subtract in every lane, so each lane rounds exactly as the scalar version
    // does.
    Float4 undenormalise (Float4 x) noexcept
    {
#if JUCE_INTEL
        x = x + Float4::broadcast (0.1f);
        x = x - Float4::broadcast (0.1f);
#endif
        return x;
    }

    // A freezeMode of exactly 0.5 already counts as frozen.
    bool isFrozen (float freezeMode) noexcept { return freezeMode >= 0.5f; }

    // Integer arithmetic truncates: at 48000 Hz the 1116-sample comb becomes 48000 * 1116 / 44100
    // = 1214 samples.
    int scaledLength (int intSampleRate, int tuning) noexcept
    {
        // At absurdly low rates the framework's lines shrink to nothing; one sample is kept.
        return juce::jmax (1, (intSampleRate * tuning) / 44100);
    }
}

//==============================================================================
int ReverbCore::Ramp::follow (LinearSmoother& value, int numSamples) noexcept
{
    // Returns how many leading entries of values changed: numSamples while gliding, the whole
    // array when it first comes to rest, and 0 when it already rests at the same target, so
    // derived arrays can skip recomputing.
    if (value.isSmoothing())
    {
        atRest = false;

        for (int i = 0; i < numSamples; ++i)
            values[i] = value.getNextValue();

        return numSamples;
    }

    const float target = value.getTargetValue();

    // memcmp compares bits, so a target of -0.0 after 0.0 counts as a change where == would not.
    if (atRest && std::memcmp (&restingValue, &target, sizeof (float)) == 0)
        return 0;

    // Filled to the full length rather than numSamples, so a later, longer chunk finds the resting
    // value in every entry without another fill.
    std::fill (std::begin (values), std::end (values), target);
    restingValue = target;
    atRest = true;
    return maxChunk;
}

//==============================================================================
ReverbCore::ReverbCore()
{
    // Default settings first, then the 44100 Hz line layout, so a core that is never given a rate
    // still has lines and targets.
    applyParameters (Parameters());
    setSampleRate (44100.0);
}

bool ReverbCore::hasSettings (const Parameters& newParams) const noexcept
{
    // Compared exactly, as the smoothed values compare their targets: settings equal to these
    // would leave every target, the input gain and the damping where they are.
    return sameNumber (newParams.roomSize, parameters.roomSize) && sameNumber (newParams.damping, parameters.damping)
        && sameNumber (newParams.wetLevel, parameters.wetLevel) && sameNumber (newParams.dryLevel, parameters.dryLevel)
        && sameNumber (newParams.width, parameters.width) && sameNumber (newParams.freezeMode, parameters.freezeMode);
}

void ReverbCore::setParameters (const Parameters& newParams) noexcept
{
    // Equal settings are only stored, so rampsAtRest stays set and chunks keep skipping
    // followRamps; any difference retargets the smoothers through applyParameters.
    if (hasSettings (newParams))
        parameters = newParams;
    else
        applyParameters (newParams);
}

void ReverbCore::applyParameters (const Parameters& newParams) noexcept
{
    const float wetScaleFactor = 3.0f;
    const float dryScaleFactor = 2.0f;

    // Wet is scaled by 3 and dry by 2: a wetLevel of 0.33 gives 0.99. Width splits it into
    // same-side and cross-fed gains: width 1 gives 0.99 and 0, width 0 gives 0.495 each.
    const float wetLevel = newParams.wetLevel * wetScaleFactor;
    dryGain.setTargetValue (newParams.dryLevel * dryScaleFactor);
    wetGain1.setTargetValue (0.5f * wetLevel * (1.0f + newParams.width));
    wetGain2.setTargetValue (0.5f * wetLevel * (1.0f - newParams.width));

    // The input level into the combs changes at once rather than gliding; frozen, it is 0, so
    // nothing new enters the held tail.
    gain = isFrozen (newParams.freezeMode) ? 0.0f : 0.015f;
    parameters = newParams;
    // Runs after parameters is assigned, since updateDamping reads the new freezeMode, roomSize
    // and damping from it.
    updateDamping();
    // Forces the next chunk through followRamps so the ramps pick up the new targets.
    rampsAtRest = false;
}

void ReverbCore::updateDamping() noexcept
{
    const float roomScaleFactor = 0.28f;
    const float roomOffset = 0.7f;
    const float dampScaleFactor = 0.4f;

    if (isFrozen (parameters.freezeMode))
    {
        // No damping and a feedback of exactly 1 let each comb recirculate its content unchanged;
        // the change still glides like any other target.
        damping.setTargetValue (0.0f);
        feedback.setTargetValue (1.0f);
    }
    else
    {
        // Damping 0 to 1 maps to 0 to 0.4 and roomSize 0 to 1 to a feedback of 0.7 to 0.98:
        // roomSize 0.5 gives 0.84.
        damping.setTargetValue (parameters.damping * dampScaleFactor);
        feedback.setTargetValue (parameters.roomSize * roomScaleFactor + roomOffset);
    }
}

void ReverbCore::setSampleRate (double sampleRate)
{
    jassert (sampleRate > 0);
    // The rate is truncated to an int, matching the integer scaling in scaledLength.
    const int intSampleRate = (int) sampleRate;

    for (int i = 0; i < numCombs; ++i)
    {
        comb[0][i].size = scaledLength (intSampleRate, combTunings[i]);
        comb[1][i].size = scaledLength (intSampleRate, combTunings[i] + stereoSpread);
    }

    for (int i = 0; i < numAllPasses; ++i)
    {
        allPass[0][i].size = scaledLength (intSampleRate, allPassTunings[i]);
        allPass[1][i].size = scaledLength (intSampleRate, allPassTunings[i] + stereoSpread);
    }

    // Each comb has room for three samples past its end, where a four-frame step that
    // crosses the wrap reads and writes (see runCombsAcrossWrap).
    size_t total = 0;
    // shortestComb decides whether runCombs may take a four-frame step across a wrap, which needs
    // every comb at least four samples long.
    shortestComb = std::numeric_limits<int>::max();

    for (auto& channel : comb)
    {
        for (auto& line : channel)
        {
            // Each comb takes its size plus combsPerLane - 1 spare floats.
            total += (size_t) (line.size + combsPerLane - 1);
            shortestComb = juce::jmin (shortestComb, line.size);
        }
    }

    for (auto& channel : allPass)
        for (auto& line : channel)
            total += (size_t) line.size;

    // One block holds every line, combs first and then all-passes; assign may move it, so every
    // line's data pointer is set again just below.
    lineMemory.assign (total, 0.0f);
    auto* next = lineMemory.data();

    for (auto& channel : comb)
        for (auto& line : channel)
            line.data = std::exchange (next, next + line.size + combsPerLane - 1);

    for (auto& channel : allPass)
        for (auto& line : channel)
            line.data = std::exchange (next, next + line.size);

    // Zeroes the new lines, indexes and low-pass states, and recomputes the frames to the next
    // wrap from the new sizes.
    reset();

    // The glide length in samples depends on the rate, so each smoother is set up again here.
    damping.reset (sampleRate, glideSeconds);
    feedback.reset (sampleRate, glideSeconds);
    dryGain.reset (sampleRate, glideSeconds);
    wetGain1.reset (sampleRate, glideSeconds);
    wetGain2.reset (sampleRate, glideSeconds);
    rampsAtRest = false;
}

void ReverbCore::endGlides() noexcept
{
    // Each smoother jumps to its target, and the cleared flag makes the next chunk fill the ramps
    // with those constant values.
    for (auto* value : { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 })
        value->setCurrentAndTargetValue (value->getTargetValue());

    rampsAtRest = false;
}

void ReverbCore::reset() noexcept
{
    // A cleared ring sounds the same whatever its read position, so every position restarts.
    std::fill (lineMemory.begin(), lineMemory.end(), 0.0f);

    for (auto& channel : comb)
        for (auto& line : channel)
            line.index = 0;

    for (auto& channel : allPass)
        for (auto& line : channel)
            line.index = 0;

    // combLast holds each comb's low-pass state between chunks; zeroing it keeps the old tail out
    // of the first samples after a reset.
    for (auto& channel : combLast)
        std::fill (std::begin (channel), std::end (channel), 0.0f);

    // With every index at 0, the frames to the next wrap equal each channel's shortest comb.
    for (int ch = 0; ch < numChannels; ++ch)
        findNextCombWrap (ch);
}

//==============================================================================
void ReverbCore::processStereo (float* left, float* right, int numSamples) noexcept
{
    float* channels[] = { left, right };
    process (channels, 2, numSamples);
}

void ReverbCore::processMono (float* samples, int numSamples) noexcept
{
    float* channels[] = { samples, nullptr };
    process (channels, 1, numSamples);
}

void ReverbCore::process (float* const* channels, int channelsUsed, int numSamples) noexcept
{
    // Chunks of at most maxChunk samples keep every index into the ramp arrays below their length.
    for (int start = 0; start < numSamples; start += maxChunk)
    {
        const int length = juce::jmin ((int) maxChunk, numSamples - start);
        // A mono call passes no second channel, and every stage then works on the left only.
        float* chunk[] = { channels[0] + start, channelsUsed > 1 ? channels[1] + start : nullptr };

        // Order matters: readChunk fills input and the ramps the combs read, the all-passes work
        // in place on wet, and mixChunk overwrites the caller's samples last.
        readChunk (chunk, channelsUsed, length);
        runCombs (channelsUsed, length);

        for (int ch = 0; ch < channelsUsed; ++ch)
            runAllPasses (ch, length);

        mixChunk (chunk, channelsUsed, length);
    }
}

void ReverbCore::readChunk (float* const* channels, int channelsUsed, int numSamples) noexcept
{
    if (channelsUsed > 1)
    {
        // Both channels are summed into one feed shared by both channels' combs, then scaled by
        // gain (0.015, or 0 when frozen).
        for (int i = 0; i < numSamples; ++i)
            input[i] = (channels[0][i] + channels[1][i]) * gain;
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            input[i] = channels[0][i] * gain;
    }

    // Skipped while every ramp rests at unchanged values; the arrays still hold those values from
    // their last fill.
    if (! rampsAtRest)
        followRamps (channelsUsed, numSamples);
}

void ReverbCore::followRamps (int channelsUsed, int numSamples) noexcept
{
    // Only the damping's count is used: undampRamp is recomputed for just the entries dampRamp
    // changed, none while it rests and the whole array when it has just come to rest.
    const int dampingChanged = dampRamp.follow (damping, numSamples);
    feedbackRamp.follow (feedback, numSamples);
    dryRamp.follow (dryGain, numSamples);
    wet1Ramp.follow (wetGain1, numSamples);

    // The framework's mono path never steps the second wet gain.
    if (channelsUsed > 1)
        wet2Ramp.follow (wetGain2, numSamples);

    for (int i = 0; i < dampingChanged; ++i)
        undampRamp[i] = 1.0f - dampRamp.values[i];

    // Until the settings change, every following chunk would find the same resting values.
    // The mono path leaves the second wet gain behind, so only a stereo chunk can tell.
    rampsAtRest = channelsUsed > 1 && dampRamp.atRest && feedbackRamp.atRest && dryRamp.atRest
        && wet1Ramp.atRest && wet2Ramp.atRest;
}

//==============================================================================
void ReverbCore::runCombs (int channelsUsed, int numSamples) noexcept
{
    for (int start = 0; start < numSamples;)
    {
        const int remaining = numSamples - start;
        // Lanes stop before the nearest comb wrap of the channels in use, rounded down to a
        // multiple of four: 10 frames to the wrap with 64 remaining gives 8.
        const int inLanes = juce::jmin (remaining, framesToNextCombWrap (channelsUsed)) & ~(combsPerLane - 1);

        if (inLanes > 0)
        {
            if (channelsUsed > 1)
                runCombsInLanes<2> (start, inLanes);
            else
                runCombsInLanes<1> (start, inLanes);

            start += inLanes;
        }
        else if (remaining >= combsPerLane && shortestComb >= combsPerLane)
        {
            runCombsAcrossWrap (channelsUsed, start);
            start += combsPerLane;
        }
        else
        {
            // Otherwise one scalar frame, as for the last one to three frames of a chunk or when
            // some comb is shorter than four.
            runCombsOneFrame (channelsUsed, start);
            ++start;
        }
    }
}

/*  A comb that wraps within the next four frames reads and writes its three spare samples
    past the end: they are filled with the first three before, and what was written there
    goes back to the start after. */
void ReverbCore::runCombsAcrossWrap (int channelsUsed, int start) noexcept
{
    // Each comb's spare tail gets copies of its first samples, so reads that run past the end see
    // what a wrapped read would.
    for (int ch = 0; ch < channelsUsed; ++ch)
        for (auto& line : comb[ch])
            std::copy (line.data, line.data + combsPerLane - 1, line.data + line.size);

    if (channelsUsed > 1)
        runCombsInLanes<2> (start, combsPerLane);
    else
        runCombsInLanes<1> (start, combsPerLane);

    // An index below four after the step means the comb wrapped and wrote its first index frames
    // past the end; they are copied back to the start.
    for (int ch = 0; ch < channelsUsed; ++ch)
        for (auto& line : comb[ch])
            if (line.index < combsPerLane)
                std::copy (line.data + line.size, line.data + line.size + line.index, line.data);
}

int ReverbCore::framesToNextCombWrap (int channelsUsed) const noexcept
{
    // A mono chunk steps only the left channel's combs, so only their wrap counts.
    return channelsUsed > 1 ? juce::jmin (combFramesToWrap[0], combFramesToWrap[1]) : combFramesToWrap[0];
}

void ReverbCore::advanceCombs (int channel, int count) noexcept
{
    // combFramesToWrap counts down to the nearest wrap among the channel's combs; at or below zero
    // each line advances with its own wrap and the count is rebuilt.
    combFramesToWrap[channel] -= count;

    if (combFramesToWrap[channel] > 0)
    {
        // No line of the channel reaches its end yet.
        for (auto& line : comb[channel])
            line.index += count;

        return;
    }

    for (auto& line : comb[channel])
        line.advance (count);

    findNextCombWrap (channel);
}

void ReverbCore::findNextCombWrap (int channel) noexcept
{
    int frames = std::numeric_limits<int>::max();

    // A line of 1214 samples at index 1200 is 14 frames from its wrap.
    for (const auto& line : comb[channel])
        frames = juce::jmin (frames, line.size - line.index);

    combFramesToWrap[channel] = frames;
}

/*  Four combs sit in the lanes of one vector and four frames are done per step. The
    feedback's low-pass (`last`) is a chain from one frame to the next, so it runs with one
    comb per lane; reading the delay lines, the comb sum and the write-back run with one frame
    per lane, and a transpose moves between the two. No comb wraps inside `length` frames. */
template <int channelsUsed>
void ReverbCore::runCombsInLanes (int start, int length) noexcept
{
    if (length <= 0)
        return;

    // Vectors of four combs: two per channel.
    constexpr int vectors = channelsUsed * numCombs / combsPerLane;
    constexpr int vectorsPerChannel = numCombs / combsPerLane;
    float* lines[(size_t) vectors][combsPerLane];
    Float4 last[(size_t) vectors];

    for (int q = 0; q < vectors; ++q)
    {
        // Vector q covers combs 0 to 3 or 4 to 7 of its channel, chosen by q modulo
        // vectorsPerChannel.
        auto* combs = &comb[q / vectorsPerChannel][(q % vectorsPerChannel) * combsPerLane];

        for (int k = 0; k < combsPerLane; ++k)
            lines[q][k] = combs[k].data + combs[k].index;

        // Lane k holds comb k's low-pass state.
        last[q] = Float4::load (&combLast[q / vectorsPerChannel][(q % vectorsPerChannel) * combsPerLane]);
    }

    for (int t = 0; t < length; t += combsPerLane)
    {
        const int s = start + t;
        const auto undamp = Float4::load (undampRamp + s);
        Float4 x[(size_t) vectors][combsPerLane];
        Float4 sum[(size_t) channelsUsed];

        for (auto& channelSum : sum)
            channelSum = Float4::broadcast (0.0f);

        for (int q = 0; q < vectors; ++q)
        {
            for (int k = 0; k < combsPerLane; ++k)
            {
                // Before the transpose x[q][k] is comb k with frames s to s + 3 in its lanes, so
                // the per-frame undamp and the channel sum apply lane by lane; the sum takes the
                // raw line output, before damping.
                x[q][k] = Float4::load (lines[q][k] + t);
                sum[q / vectorsPerChannel] = sum[q / vectorsPerChannel] + x[q][k];
                x[q][k] = x[q][k] * undamp;
            }

            // Now x[q][k] is frame s + k with the four combs in its lanes, ready for the
            // frame-by-frame low-pass.
            Float4::transpose (x[q][0], x[q][1], x[q][2], x[q][3]);
        }

        for (int k = 0; k < combsPerLane; ++k)
        {
            // Damping varies by frame, not by comb, so it is broadcast; last carries each comb's
            // state into the next frame.
            const auto damp = Float4::broadcast (dampRamp.values[s + k]);

            for (int q = 0; q < vectors; ++q)
                x[q][k] = last[q] = undenormalise (x[q][k] + last[q] * damp);
        }

        const auto in = Float4::load (input + s);
        const auto feedbackLevel = Float4::load (feedbackRamp.values + s);

        for (int q = 0; q < vectors; ++q)
        {
            // Back to one comb per vector with frames in lanes, so the shared input and the
            // per-frame feedback line up.
            Float4::transpose (x[q][0], x[q][1], x[q][2], x[q][3]);

            // Writes over the four samples just read, as the scalar comb writes back at its read
            // index.
            for (int k = 0; k < combsPerLane; ++k)
                undenormalise (in + x[q][k] * feedbackLevel).store (lines[q][k] + t);
        }

        // Each channel's comb sum for these frames, which the all-passes then process in place.
        for (int ch = 0; ch < channelsUsed; ++ch)
            sum[ch].store (wet[ch] + s);
    }

    for (int q = 0; q < vectors; ++q)
        last[q].store (&combLast[q / vectorsPerChannel][(q % vectorsPerChannel) * combsPerLane]);

    // length is a multiple of four here, such as 8 or 4.
    for (int ch = 0; ch < channelsUsed; ++ch)
        advanceCombs (ch, length);
}

void ReverbCore::runCombsOneFrame (int channelsUsed, int s) noexcept
{
    for (int ch = 0; ch < channelsUsed; ++ch)
    {
        float sum = 0.0f;

        for (int j = 0; j < numCombs; ++j)
        {
            auto& line = comb[ch][j];
            auto& last = combLast[ch][j];
            const float output = line.data[line.index];

            // The scalar form of the same comb: low-pass the line's output into last, then write
            // input plus last times feedback back at the same index.
            last = undenormalise ((output * undampRamp[s]) + (last * dampRamp.values[s]));
            line.data[line.index] = undenormalise (input[s] + (last * feedbackRamp.values[s]));
            sum += output;
        }

        advanceCombs (ch, 1);
        wet[ch][s] = sum;
    }
}

//==============================================================================
void ReverbCore::runAllPasses (int channel, int numSamples) noexcept
{
    // The four run in series within each frame, four frames at a time, up to the next wrap
    // of any of them.
    auto& lines = allPass[channel];
    const auto half = Float4::broadcast (0.5f);

    for (int start = 0; start < numSamples;)
    {
        int run = numSamples - start;
        float* buffers[numAllPasses];

        for (int j = 0; j < numAllPasses; ++j)
        {
            // run is capped at the frames until the nearest all-pass wrap, so every buffer pointer
            // plus i stays inside its line.
            run = juce::jmin (run, lines[j].size - lines[j].index);
            buffers[j] = lines[j].data + lines[j].index;
        }

        float* const x = wet[channel] + start;
        int i = 0;

        // Within a run each frame touches its own position of each line, so four frames can go
        // side by side through the series.
        for (; i + 4 <= run; i += 4)
        {
            auto signal = Float4::load (x + i);

            for (auto* buffer : buffers)
            {
                const auto buffered = Float4::load (buffer + i);
                undenormalise (signal + buffered * half).store (buffer + i);
                // Each all-pass stores signal plus half the buffered value in its line and passes
                // buffered minus signal on to the next.
                signal = buffered - signal;
            }

            signal.store (x + i);
        }

        // The zero to three frames left before the wrap or the chunk's end, done one at a time.
        for (; i < run; ++i)
        {
            for (auto* buffer : buffers)
            {
                const float buffered = buffer[i];
                buffer[i] = undenormalise (x[i] + (buffered * 0.5f));
                x[i] = buffered - x[i];
            }
        }

        // Lines advance only after the run, since every buffer pointer was taken from the indexes
        // at its start.
        for (auto& line : lines)
            line.advance (run);

        start += run;
    }
}

void ReverbCore::mixChunk (float* const* channels, int channelsUsed, int numSamples) const noexcept
{
    float* const left = channels[0];
    int i = 0;

    // Each output is its own channel's wet times wetGain1, plus the other channel's wet times
    // wetGain2, plus its dry input times dryGain; at width 1 the cross term is 0.
    if (channelsUsed > 1)
    {
        float* const right = channels[1];

        for (; i + 4 <= numSamples; i += 4)
        {
            const auto outL = Float4::load (wet[0] + i), outR = Float4::load (wet[1] + i);
            const auto dry = Float4::load (dryRamp.values + i);
            const auto wet1 = Float4::load (wet1Ramp.values + i), wet2 = Float4::load (wet2Ramp.values + i);
            (outL * wet1 + outR * wet2 + Float4::load (left + i) * dry).store (left + i);
            (outR * wet1 + outL * wet2 + Float4::load (right + i) * dry).store (right + i);
        }

        for (; i < numSamples; ++i)
        {
            const float outL = wet[0][i], outR = wet[1][i];
            left[i] = outL * wet1Ramp.values[i] + outR * wet2Ramp.values[i] + left[i] * dryRamp.values[i];
            right[i] = outR * wet1Ramp.values[i] + outL * wet2Ramp.values[i] + right[i] * dryRamp.values[i];
        }
    }
    else
    {
        // Mono reads only the left wet sum and wetGain1; wet2Ramp, which followRamps leaves
        // untouched in mono, is never read.
        for (; i + 4 <= numSamples; i += 4)
            (Float4::load (wet[0] + i) * Float4::load (wet1Ramp.values + i)
             + Float4::load (left + i) * Float4::load (dryRamp.values + i))
                .store (left + i);

        for (; i < numSamples; ++i)
            left[i] = wet[0][i] * wet1Ramp.values[i] + left[i] * dryRamp.values[i];
    }
}
