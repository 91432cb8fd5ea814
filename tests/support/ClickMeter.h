#pragma once

#include "plugin/CorvaneAudioProcessor.h"

#include <map>

/*  How loud a control clicks while it moves. A steady 440 Hz sine at 0.25 goes into both
    channels of a settled processor while one control moves; a click is energy far above the
    sine, so the output is measured above 5 kHz (four cascaded second-order high-passes), as
    the worst 10 ms window of that relative to the output's mean level over the moving stretch. */
namespace testing_support
{
    /** How the host moves the control. */
    enum class Motion
    {
        /** End to end and back, one new value per block; a switch toggles every 0.25 s. */
        sweep,
        /** To the other end in one block after 1 s, back in one block after 3 s. */
        jump,
        /** Nothing moves: the settings as given, for the sound the others are judged against. */
        still,
        /** To the other end in one block at the start and held there, measured from 0.1 s
            later: the sound a move leads to, such as a tail frozen while it was playing. */
        movedAndHeld
    };

    struct ClickRun
    {
        /** Every setting before the move, in each parameter's own unit. */
        std::map<juce::String, float> base;
        int control = 0;   ///< index into ParameterTable::entries
        Motion motion = Motion::still;
        double rate = 48000.0;
        int hostBlock = 256;
        double settleSeconds = 4.0;
        double moveSeconds = 4.0;
    };

    /** The quietest a moving control must stay: the louder of this and 2 dB above the settings'
        own sound while still. */
    inline constexpr float loudestClickDb = -60.0f;
    inline constexpr float aboveItsOwnSoundDb = 2.0f;

    /** What a run measured over its moving stretch, both channels together. */
    struct ClickMeasure
    {
        double worstWindow = 0.0;   ///< mean square above 5 kHz of the worst 10 ms window
        double meanSquare = 0.0;   ///< of the whole output

        /** The worst window relative to `level` (by default the run's own), in dB. */
        float db (double level) const noexcept;
        float db() const noexcept { return db (meanSquare); }
    };

    /** Runs the sine through a processor with the run's settings: a knob starts at its first
        end (the high cut at its open end, any other at its bottom), a switch where the base
        puts it. */
    ClickMeasure measureClicks (const ClickRun& run);

    /** The worst window of the run relative to its own level, in dB. */
    inline float worstClickDb (const ClickRun& run) { return measureClicks (run).db(); }

    /** The run's settings with the control it moves held at its first end, or at the other
        end (a switch turned the other way). */
    std::map<juce::String, float> settingsAtEnd (const ClickRun& run, bool otherEnd);
}
