/*
 * Table-driven checks of the text ValueReadout::text gives each value in each Format. The cases
 * pin the rounding. Percent, milliseconds and hertz below 1000 drop the fraction, so 0.999 reads
 * 99%, 35.7 reads 35 ms and 999.9 reads 999 Hz. LFO hertz and kilohertz keep one decimal with
 * halves rounded up, so 2.25 reads 2.3 Hz and 12350 reads 12.4 kHz. From 1000 Hz the frequency
 * format switches to kHz.
 */
#include "CaseName.h"
#include "editor/ValueReadout.h"

#include <gtest/gtest.h>

namespace
{
    using Format = ValueReadout::Format;

    struct ReadoutCase
    {
        Format format;
        double value;
        const char* expected;
    };

    // 999.9 Hz stays in hertz because it is truncated to 999 and not rounded up to 1.0 kHz.
    const ReadoutCase readoutCases[] {
        { Format::percent, 0.0, "0%" },
        { Format::percent, 0.5, "50%" },
        { Format::percent, 0.999, "99%" },
        { Format::percent, 1.0, "100%" },
        { Format::hertz, 2.5, "2.5 Hz" },
        { Format::hertz, 8.0, "8.0 Hz" },
        { Format::hertz, 2.25, "2.3 Hz" },
        { Format::hertz, 0.5, "0.5 Hz" },
        { Format::milliseconds, 35.7, "35 ms" },
        { Format::milliseconds, 0.0, "0 ms" },
        { Format::milliseconds, 100.0, "100 ms" },
        { Format::frequency, 20.0, "20 Hz" },
        { Format::frequency, 999.9, "999 Hz" },
        { Format::frequency, 1000.0, "1.0 kHz" },
        { Format::frequency, 9000.0, "9.0 kHz" },
        { Format::frequency, 12345.0, "12.3 kHz" },
        { Format::frequency, 12350.0, "12.4 kHz" },
        { Format::frequency, 20000.0, "20.0 kHz" },
        { Format::onOff, 1.0, "on" },
        { Format::onOff, 0.0, "off" },
    };

    // Names the value and the expected text when a case fails.
    void PrintTo (const ReadoutCase& c, std::ostream* os) { *os << c.value << ", reads " << c.expected; }

    class ValueReadoutText : public ::testing::TestWithParam<ReadoutCase>
    {
    };
}

TEST_P (ValueReadoutText, ShowsTheValueInItsUnit)
{
    const auto& c = GetParam();
    // The expected text is wrapped in juce::String so EXPECT_EQ compares the two as strings.
    EXPECT_EQ (ValueReadout::text (c.format, c.value), juce::String (c.expected));
}

INSTANTIATE_TEST_SUITE_P (, ValueReadoutText, ::testing::ValuesIn (readoutCases), testing_support::CaseName());
