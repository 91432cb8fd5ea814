#include "editor/FreezeRings.h"

#include <gtest/gtest.h>

TEST (FreezeRings, PhaseAdvancesOneStepPerTickWhileFrozen)
{
    EXPECT_FLOAT_EQ (FreezeRings::nextPhase (0.0f, true), 0.1675516f);
    EXPECT_FLOAT_EQ (FreezeRings::nextPhase (3.0f, true), 3.0f + 0.1675516f);
}

TEST (FreezeRings, PhaseWrapsBelowAFullTurn)
{
    const auto wrapped = FreezeRings::nextPhase (6.2f, true);
    EXPECT_NEAR (wrapped, 6.2f + 0.1675516f - 6.2831855f, 1.0e-5f);

    auto phase = 0.0f;

    for (int tick = 0; tick < 1000; ++tick)
    {
        phase = FreezeRings::nextPhase (phase, true);
        ASSERT_GE (phase, 0.0f);
        ASSERT_LT (phase, 6.2831855f);
    }
}

TEST (FreezeRings, PhaseRestsAtZeroWhenNotFrozen)
{
    EXPECT_EQ (FreezeRings::nextPhase (4.0f, false), 0.0f);
    EXPECT_EQ (FreezeRings::nextPhase (0.0f, false), 0.0f);
}
