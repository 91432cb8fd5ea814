#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

/*  How the tests are named. A test file XTest.cpp tests X, and every suite in it is named X,
    or X followed by the aspect it covers (SampleGuardBadValue). A fixture that would take the
    name of the class under test names its aspect too (PresetManagerWithPresetsFile). Tables of
    cases are instantiated without a prefix and named by CaseName, so that a test reads in full
    like "TailFiltersAtRate.HoldOnlyStableSectionsForEveryCorner/44100Hz". */
namespace testing_support
{
    /** Turns a text into a test name, which may hold only letters, digits and underscores:
        "0.5 Hz" gives "0p5Hz", "35 ms" gives "35ms", "-0.3" gives "minus0p3", "50%" gives
        "50Percent", and the words of "above the mouse, starting at it" give
        "aboveTheMouseStartingAtIt". A unit keeps its case after its number. */
    inline std::string identifier (const std::string& text)
    {
        std::string name;
        std::string gap;   // what was left out since the last character taken

        for (size_t i = 0; i < text.size(); ++i)
        {
            const auto c = (unsigned char) text[i];
            const bool digitFollows = i + 1 < text.size() && std::isdigit ((unsigned char) text[i + 1]);
            const bool afterDigit = ! name.empty() && std::isdigit ((unsigned char) name.back());

            if (std::isalnum (c) || c == '_')
            {
                const bool unitAfterNumber = afterDigit && gap == " ";
                name += (char) (! gap.empty() && ! name.empty() && ! unitAfterNumber ? std::toupper (c) : c);
                gap.clear();
            }
            else if (c == '.' && digitFollows && afterDigit)
            {
                name += 'p';
            }
            else if (c == '-' && digitFollows)
            {
                name += name.empty() ? "minus" : "Minus";
                gap.clear();
            }
            else if (c == '%')
            {
                name += "Percent";
                gap.clear();
            }
            else
            {
                gap += (char) c;
            }
        }

        return name;
    }

    /** For INSTANTIATE_TEST_SUITE_P: names each test after its case as the case prints. Every
        case type has a PrintTo beside it, which also keeps its bytes out of the test list and
        the failure messages. */
    struct CaseName
    {
        template <typename ParamInfo>
        std::string operator() (const ParamInfo& testInfo) const
        {
            return identifier (::testing::PrintToString (testInfo.param));
        }
    };
}
