/*
 * Builds a seven-second stereo buffer at DemoSignal::sampleRate by adding sixteen plucked tones
 * and four noise hits into a cleared buffer. Each note is mixed in with addSample, so notes that
 * overlap add up rather than replace each other. The hits draw their noise from one juce::Random
 * with a fixed seed, so every call returns the same samples. The last note starts at 3.5 s and
 * lasts 1.6 s, leaving about 1.9 s of silence at the end.
 */
#include "DemoSignal.h"

#include <cmath>

namespace
{
    struct Pluck
    {
        double startSeconds;
        double frequency;
        float pan;   // -1 left .. +1 right
        float level;
    };

    struct Hit
    {
        double startSeconds;
        float pan;
        float level;
    };

    constexpr double twoPi = 6.283185307179586;

    // A minor-key arpeggio that resolves, then a held chord, so the tail has something to sustain.
    const Pluck plucks[] = {
        { 0.00, 220.00, -0.5f, 0.30f },
        { 0.25, 261.63, -0.2f, 0.25f },
        { 0.50, 329.63, 0.2f, 0.25f },
        { 0.75, 440.00, 0.5f, 0.22f },
        { 1.00, 392.00, 0.3f, 0.22f },
        { 1.25, 329.63, 0.0f, 0.22f },
        { 1.50, 293.66, -0.3f, 0.25f },
        { 1.75, 246.94, -0.5f, 0.25f },
        { 2.00, 174.61, 0.0f, 0.30f },
        { 2.50, 220.00, -0.4f, 0.20f },
        { 2.50, 261.63, 0.0f, 0.20f },
        { 2.50, 349.23, 0.4f, 0.20f },
        { 3.50, 164.81, 0.0f, 0.30f },
        { 3.50, 246.94, -0.3f, 0.18f },
        { 3.50, 329.63, 0.3f, 0.18f },
        { 3.50, 415.30, 0.5f, 0.15f },
    };

    const Hit hits[] = { { 0.0, 0.0f, 0.35f }, { 1.0, 0.2f, 0.30f }, { 2.0, -0.2f, 0.35f }, { 3.5, 0.0f, 0.40f } };

    void addPluck (juce::AudioBuffer<float>& out, const Pluck& p)
    {
        const int start = (int) (p.startSeconds * DemoSignal::sampleRate);
        const int length = (int) (1.6 * DemoSignal::sampleRate);
        // Equal-power pan: the squares of the two gains always add up to level squared; at pan
        // -0.5 the left gain is level times sqrt(0.75), about 0.866, and the right is level times
        // sqrt(0.25), which is 0.5.
        const float gains[2] = { p.level * std::sqrt (0.5f * (1.0f - p.pan)), p.level * std::sqrt (0.5f * (1.0f + p.pan)) };

        // The loop stops at the buffer's end, so a note that would run past it is cut short
        // instead of written out of range.
        for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
        {
            const double t = i / DemoSignal::sampleRate;
            // A linear fade-in over 4 ms (about 176 samples at 44.1 kHz) keeps the note from
            // starting with a click.
            const double attack = juce::jmin (1.0, t / 0.004);
            double s = 0.0;

            // A few harmonics that die away faster the higher they are, like a plucked string.
            for (int h = 1; h <= 5; ++h)
                s += std::sin (twoPi * p.frequency * h * t) * std::exp (-t * (2.5 + 2.0 * h)) / (h * h);

            // Both channels get the same mono signal, differing only in their pan gain.
            for (int ch = 0; ch < 2; ++ch)
                out.addSample (ch, start + i, (float) (s * attack) * gains[ch]);
        }
    }

    void addHit (juce::AudioBuffer<float>& out, const Hit& hit, juce::Random& random)
    {
        const int start = (int) (hit.startSeconds * DemoSignal::sampleRate);
        // 0.18 s is 7938 samples at 44.1 kHz.
        const int length = (int) (0.18 * DemoSignal::sampleRate);
        float lowPassed = 0.0f;

        for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
        {
            const double t = i / DemoSignal::sampleRate;
            const float noise = random.nextFloat() * 2.0f - 1.0f;
            // A one-pole low-pass with coefficient 0.35 softens the white noise; it starts from
            // zero on each hit.
            lowPassed += 0.35f * (noise - lowPassed);
            const float body = (float) std::sin (twoPi * 180.0 * t) * 0.6f;
            // The envelope exp(-28 t) falls to about 0.0065 by 0.18 s, so the hit is almost silent
            // where it is cut off.
            const float s = (lowPassed + body) * (float) std::exp (-t * 28.0) * hit.level;
            // Hits pan linearly rather than with equal power: at pan 0.2 the left channel is
            // scaled by 0.9 and the right by 1.1.
            out.addSample (0, start + i, s * (1.0f - 0.5f * hit.pan));
            out.addSample (1, start + i, s * (1.0f + 0.5f * hit.pan));
        }
    }
}

juce::AudioBuffer<float> DemoSignal::create()
{
    // Seven seconds is 308700 frames.
    juce::AudioBuffer<float> out (2, (int) (7.0 * sampleRate));
    out.clear();

    for (const auto& p : plucks)
        addPluck (out, p);

    // The hits share this generator in array order, so each hit's noise depends on the hits before
    // it.
    juce::Random random (0x5e5c);

    for (const auto& h : hits)
        addHit (out, h, random);

    return out;
}
