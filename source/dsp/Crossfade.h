#pragma once

#include <utility>

/** A raised-cosine fade between two signals, "off" and "on", over 20 ms: the on signal's
    share goes 0.5 - 0.5 cos (pi k / length) as the fade steps k, and the off signal takes the
    rest, so the two gains always add up to one. It can turn back in the middle of a fade and
    retraces its path from where it is. At either end the share is exactly 0 or 1.

    It also remembers whether its stage has taken a setting since it was last cleared: hosts
    often restore a saved state only after preparing, and that first setting should be taken
    as it is rather than faded to as if the user had just moved a control. */
class Crossfade
{
public:
    static constexpr double seconds = 0.02;

    /** Sets the length for the rate and stands at the off end. */
    void prepare (double sampleRate) noexcept;

    /** Moves to an end at once, with no fade. */
    void jumpTo (bool on) noexcept
    {
        position = on ? length : 0;
        heading = on;
    }

    /** Heads for an end, a step per sample from where the fade stands. */
    void headFor (bool on) noexcept { heading = on; }

    /** Heads for an end, or jumps there if this is the stage's first setting. */
    void follow (bool on) noexcept
    {
        if (takeFirstSetting())
            jumpTo (on);
        else
            headFor (on);
    }

    /** True once after forgetSetting() (and when new): the caller takes its first setting as
        it is, without a fade. */
    bool takeFirstSetting() noexcept { return ! std::exchange (settled, true); }

    /** The next setting is the stage's first again (its stage was cleared). */
    void forgetSetting() noexcept { settled = false; }

    /** Whether it has further to go. */
    bool isMoving() const noexcept { return position != (heading ? length : 0); }

    /** At rest at the on end, or heading for it. */
    bool isHeadingOn() const noexcept { return heading; }

    /** Samples until it reaches the end it is heading for. */
    int stepsLeft() const noexcept { return heading ? length - position : position; }

    /** Steps once towards the end it is heading for and gives the on signal's share there. */
    float next() noexcept;

    /** The on signal's share where the fade stands. */
    float share() const noexcept;

private:
    int length = 1, position = 0;
    bool heading = false;
    bool settled = false;
};
