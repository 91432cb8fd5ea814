#pragma once

#include <string>

namespace testing_support
{
    /** For INSTANTIATE_TEST_SUITE_P over a table whose cases have a `name`: names each test
        after its case. */
    struct CaseName
    {
        template <typename ParamInfo>
        std::string operator() (const ParamInfo& testInfo) const   { return testInfo.param.name; }
    };
}
