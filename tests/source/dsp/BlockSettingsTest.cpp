/*
 * Checks how BlockSettings turns its user values and mode switches into reverb parameters, and how
 * long a tail it reports. The first test runs a table of ghost, phantom and freeze combinations.
 * For each combination it expects particular wet, dry and freeze values, while room size, damping
 * and width must pass through unchanged. The second test compares tail lengths at both room-size
 * extremes, with added pre-delay, and when frozen.
 */
#include "dsp/BlockSettings.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (BlockSettings, ModesOverrideTheReverbSettings)
{
    struct Case
    {
        bool ghost, phantom, freeze;
        float wet, dry, freezeMode;
    };
    // p is the user's wet level. With no mode on, dry is expected at 1 - p (0.6). Ghost keeps wet
    // at p but drops dry to 0. Phantom or Freeze forces wet to 1 and dry to 0, and only Freeze
    // sets freezeMode to 1.
    constexpr float p = 0.4f;
    const Case cases[] = {
        { false, false, false, p, 1.0f - p, 0.0f },
        { true, false, false, p, 0.0f, 0.0f },
        { false, true, false, 1.0f, 0.0f, 0.0f },
        { true, true, false, 1.0f, 0.0f, 0.0f },   // both on: Phantom wins
        { false, false, true, 1.0f, 0.0f, 1.0f },
        { true, true, true, 1.0f, 0.0f, 1.0f },
        { true, false, true, 1.0f, 0.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        // Names the switch combination so that a failing expectation shows which row of the table
        // produced it.
        SCOPED_TRACE (testing::Message() << "ghost " << c.ghost << " phantom " << c.phantom << " freeze " << c.freeze);
        BlockSettings s;
        s.wetLevel = p;
        s.roomSize = 0.7f;
        s.damping = 0.2f;
        s.width = 0.6f;
        s.ghost = c.ghost;
        s.phantom = c.phantom;
        s.freeze = c.freeze;

        const auto r = s.reverbParameters();
        EXPECT_FLOAT_EQ (r.wetLevel, c.wet);
        EXPECT_FLOAT_EQ (r.dryLevel, c.dry);
        EXPECT_FLOAT_EQ (r.freezeMode, c.freezeMode);
        EXPECT_FLOAT_EQ (r.roomSize, 0.7f);
        EXPECT_FLOAT_EQ (r.damping, 0.2f);
        EXPECT_FLOAT_EQ (r.width, 0.6f);
    }
}

TEST (BlockSettings, TailCoversTheDecayAndIsNeverZero)
{
    BlockSettings smallRoom;
    smallRoom.roomSize = 0.0f;
    BlockSettings bigRoom;
    bigRoom.roomSize = 1.0f;
    BlockSettings delayed = bigRoom;
    delayed.preDelayMs = 100.0f;
    BlockSettings frozen;
    frozen.freeze = true;

    // Feedback 0.7 round a 37 ms comb needs about 19 trips to fall 60 dB; at 0.98 about 340.
    EXPECT_GT (smallRoom.tailLengthSeconds(), 0.5);
    EXPECT_GT (bigRoom.tailLengthSeconds(), 10.0);
    EXPECT_LT (bigRoom.tailLengthSeconds(), 30.0);
    // A 100 ms pre-delay must add exactly 0.1 s on top of the same room's tail.
    EXPECT_NEAR (delayed.tailLengthSeconds() - bigRoom.tailLengthSeconds(), 0.1, 1.0e-9);
    // A frozen setting is expected to report an infinite tail rather than a long finite one.
    EXPECT_TRUE (std::isinf (frozen.tailLengthSeconds()));
}
