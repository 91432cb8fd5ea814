#include "dsp/BypassFade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    /** The fade with the copy of the unprocessed input it mixes back in. */
    struct Fixture
    {
        explicit Fixture (int blockSize)
        {
            input.prepare (rate, blockSize);
            fade.prepare (rate, blockSize);
            fade.clear();
        }

        /** Processed is 1 everywhere, the input 0: the output is the processed share. */
        std::vector<float> run (bool bypassed, int n)
        {
            std::vector<float> in ((size_t) n, 0.0f), out ((size_t) n, 1.0f);
            float* inChannels[] = { in.data() };
            float* outChannels[] = { out.data() };
            BlockSettings settings;
            settings.bypassed = bypassed;
            input.process ({ inChannels, 1, n }, settings);
            fade.process ({ outChannels, 1, n }, settings);
            return out;
        }

        static constexpr double rate = 1000.0;   // a 20-sample fade
        DryCopy input;
        BypassFade fade { input };
    };
}

TEST (BypassFade, FadesLinearlyOverTwentyMillisecondsEachWay)
{
    Fixture f (64);
    EXPECT_EQ (f.run (false, 64), std::vector<float> (64, 1.0f));

    const auto down = f.run (true, 64);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR (down[(size_t) i], 1.0f - (float) (i + 1) / 20.0f, 1.0e-6f) << i;
    for (int i = 20; i < 64; ++i)
        ASSERT_EQ (down[(size_t) i], 0.0f) << i;

    const auto up = f.run (false, 10);   // back on halfway through a block ...
    EXPECT_NEAR (up[9], 0.5f, 1.0e-6f);
    const auto rest = f.run (false, 64);   // ... and the fade carries on into the next
    EXPECT_NEAR (rest[9], 1.0f, 1.0e-6f);
    EXPECT_EQ (rest[10], 1.0f);
}

TEST (BypassFade, AfterAClearTheBypassStateTakesEffectAtOnce)
{
    Fixture f (32);
    EXPECT_EQ (f.run (true, 32), std::vector<float> (32, 0.0f));
    f.fade.clear();
    EXPECT_EQ (f.run (false, 32), std::vector<float> (32, 1.0f));
}
