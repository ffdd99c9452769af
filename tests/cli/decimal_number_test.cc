#include "decimal_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace pondermill {
namespace {

TEST(DecimalNumber, AppendsANumberAndATabAfterWhatIsThere)
{
    struct Case {
        std::int64_t number;
        const char* line;
    };
    for (const Case& c : {
             Case{0, "@0\t"},
             Case{-1, "@-1\t"},
             Case{4294967295, "@4294967295\t"},
             Case{std::numeric_limits<std::int64_t>::min(), "@-9223372036854775808\t"},
             Case{std::numeric_limits<std::int64_t>::max(), "@9223372036854775807\t"},
         }) {
        std::string line = "@";
        AppendDecimalAndTab(c.number, line);
        EXPECT_EQ(line, c.line);
    }
}

}  // namespace
}  // namespace pondermill
