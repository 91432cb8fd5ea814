/*
 * Measures how loudly a moving control clicks. measureClicks builds a processor from the run's
 * base settings and places the moved control at its first end before preparing it. It then feeds a
 * sine through the processor block by block, in place, setting the control before each block of
 * the moving stretch from positionAt. measureFrom high-passes the processed buffer and finds the
 * worst 10 ms window of high energy after the settle. settingsAtEnd gives the same settings with
 * the control parked at either end, for still runs that the moving ones are judged against.
 */
#include "ClickMeter.h"

#include "TestSignals.h"
#include "dsp/ParameterTable.h"

#include <cmath>
#include <vector>

namespace testing_support
{
    namespace
    {
        constexpr double switchToggleSeconds = 0.25;
        constexpr double measureCorner = 5000.0;
        constexpr double windowSeconds = 0.01;

        /** A second-order Butterworth high-pass in double precision, for the measurement only. */
        struct HighPass
        {
            // Butterworth through Q = 1/√2: alpha = sin (w) / (2Q) = sin (w) / √2; every
            // coefficient is divided by a0, so the recursion needs no leading factor.
            HighPass (double corner, double rate)
            {
                const double w = juce::MathConstants<double>::twoPi * corner / rate;
                const double alpha = std::sin (w) / std::sqrt (2.0);
                const double c = std::cos (w);
                const double a0 = 1.0 + alpha;
                b0 = b2 = (1.0 + c) / 2.0 / a0;
                b1 = -(1.0 + c) / a0;
                a1 = -2.0 * c / a0;
                a2 = (1.0 - alpha) / a0;
            }

            // Transposed direct form II: s1 and s2 carry the state from one sample to the next, so
            // each instance filters one stream only.
            double process (double x)
            {
                const double y = b0 * x + s1;
                s1 = b1 * x - a1 * y + s2;
                s2 = b2 * x - a2 * y;
                return y;
            }

            double b0, b1, b2, a1, a2, s1 = 0.0, s2 = 0.0;
        };

        /** The worst 10 ms window's energy above 5 kHz from `from` on, and the mean level of the
            output over the same stretch. */
        ClickMeasure measureFrom (const juce::AudioBuffer<float>& out, int from, double rate)
        {
            const int n = out.getNumSamples();
            const int window = (int) (rate * windowSeconds);
            std::vector<double> highEnergy ((size_t) n, 0.0);
            ClickMeasure measure;

            for (int ch = 0; ch < out.getNumChannels(); ++ch)
            {
                // Each channel gets a fresh cascade, so one channel's state never leaks into the
                // next. The cascade runs from sample 0, so it has settled before `from`, and the
                // squares of both channels add into highEnergy.
                std::vector<HighPass> cascade (4, HighPass (measureCorner, rate));
                const float* x = out.getReadPointer (ch);

                for (int i = 0; i < n; ++i)
                {
                    double y = x[i];

                    for (auto& section : cascade)
                        y = section.process (y);

                    highEnergy[(size_t) i] += y * y;

                    if (i >= from)
                        measure.meanSquare += (double) x[i] * x[i];
                }
            }

            measure.meanSquare /= (double) (n - from);
            double sum = 0.0;

            for (int i = from; i < n; ++i)
            {
                sum += highEnergy[(size_t) i];

                // Running sum of the last window samples: at 48 kHz the first full window ends at
                // from + 479, and from from + 480 on, the sample leaving the window is subtracted.
                if (i - from >= window)
                    sum -= highEnergy[(size_t) (i - window)];

                if (i - from >= window - 1)
                    measure.worstWindow = std::max (measure.worstWindow, sum / window);
            }

            return measure;
        }

        const ParameterTable::Entry& movedControl (const ClickRun& run)
        {
            return ParameterTable::entries[(size_t) run.control];
        }

        /** The normalised value the control starts from: a switch where the base puts it, the
            high cut at its open end, every other control at its bottom. */
        float firstEnd (const ClickRun& run, juce::RangedAudioParameter& parameter)
        {
            const auto& control = movedControl (run);

            if (control.isSwitch())
            {
                const auto found = run.base.find (control.id);
                // A switch the base leaves out starts from the parameter's current value.
                return found != run.base.end() ? parameter.convertTo0to1 (found->second) : parameter.getValue();
            }

            return juce::String (control.id) == ParamID::highCut ? 1.0f : 0.0f;
        }

        /** Where the control is (0 at its first end, 1 at the other) `t` seconds into the move. */
        float positionAt (const ClickRun& run, double t)
        {
            if (run.motion == Motion::movedAndHeld)
                return 1.0f;

            if (run.motion == Motion::jump)
                return t >= 1.0 && t < 3.0 ? 1.0f : 0.0f;

            // t below 0.25 s gives 1, so a switch flips to its other end in the first moving block
            // and back every 0.25 s.
            if (movedControl (run).isSwitch())
                return ((int) (t / switchToggleSeconds)) % 2 == 0 ? 1.0f : 0.0f;

            const double half = run.moveSeconds / 2.0;
            // Triangle: with moveSeconds 4, half is 2, so t = 1 gives 0.5, t = 2 the far end, and
            // t = 3 is back at 0.5.
            return (float) (t < half ? t / half : 2.0 - t / half);
        }

        juce::AudioBuffer<float> sine (double rate, int numSamples)
        {
            juce::AudioBuffer<float> out (2, numSamples);

            for (int i = 0; i < numSamples; ++i)
            {
                const float s = 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate);
                out.setSample (0, i, s);
                out.setSample (1, i, s);
            }

            return out;
        }
    }

    float ClickMeasure::db (double level) const noexcept
    {
        // A ratio of mean squares, hence 10·log10; both are floored at 1e-30 so a silent output
        // never reaches log10 (0). Example: 1e-8 against 1e-2 gives -60 dB.
        return (float) (10.0 * std::log10 (std::max (worstWindow, 1.0e-30) / std::max (level, 1.0e-30)));
    }

    ClickMeasure measureClicks (const ClickRun& run)
    {
        CorvaneAudioProcessor processor;
        applySettings (processor, run.base);
        auto* parameter = processor.apvts.getParameter (movedControl (run).id);
        const float first = firstEnd (run, *parameter);

        // Set before prepareStereo so the settle runs at the first end; a still run keeps the base
        // value.
        if (run.motion != Motion::still)
            parameter->setValueNotifyingHost (first);

        prepareStereo (processor, run.rate, run.hostBlock);

        const int settle = (int) (run.rate * run.settleSeconds);
        const int total = settle + (int) (run.rate * run.moveSeconds);
        auto out = sine (run.rate, total);
        juce::MidiBuffer midi;

        for (int start = 0; start < total; start += run.hostBlock)
        {
            // |first - position| runs from the first end to the other: with first at 1 (the high
            // cut), position 1 gives 0, and with first at 0 it gives the position itself.
            if (start >= settle && run.motion != Motion::still)
                parameter->setValueNotifyingHost (std::abs (first - positionAt (run, (start - settle) / run.rate)));

            // The view aliases out's channel pointers from start, so the processor overwrites the
            // sine in place; the last block is cut to what is left.
            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, start, juce::jmin (run.hostBlock, total - start));
            processor.processBlock (view, midi);
        }

        const double heldAfter = run.motion == Motion::movedAndHeld ? 0.1 : 0.0;
        return measureFrom (out, settle + (int) (run.rate * heldAfter), run.rate);
    }

    std::map<juce::String, float> settingsAtEnd (const ClickRun& run, bool otherEnd)
    {
        auto settings = run.base;
        const auto& control = movedControl (run);

        if (control.isSwitch())
        {
            const auto found = settings.find (control.id);
            const bool on = found != settings.end() && found->second > 0.5f;
            settings[control.id] = on != otherEnd ? 1.0f : 0.0f;
            return settings;
        }

        // Mirrors firstEnd: the high cut sits at its maximum and any other knob at its minimum,
        // and otherEnd swaps them. For a switch, one missing from base counts as off.
        const bool atTop = (juce::String (control.id) == ParamID::highCut) != otherEnd;
        settings[control.id] = atTop ? control.maximum : control.minimum;
        return settings;
    }
}
