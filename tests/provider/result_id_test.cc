#include "result_id.h"

#include <gtest/gtest.h>

#include <string>

namespace pondermill {
namespace {

TEST(ResultIdTest, NamesTheKindAndSecondAndReadsBack)
{
    for (const SayingResult result :
         {SayingResult{ResultKind::SayingNow, 0}, SayingResult{ResultKind::FoundSaying, 1797588136},
          SayingResult{ResultKind::FoundSaying, 4294967295}}) {
        const std::string id = ResultId(result);
        EXPECT_EQ(ParseResultId(id), result) << id;
    }
    EXPECT_EQ(ResultId({ResultKind::SayingNow, 1797588000}), "now-1797588000");
    EXPECT_EQ(ResultId({ResultKind::FoundSaying, 1797588136}), "found-1797588136");
}

TEST(ResultIdTest, RefusesWhatNoResultIsNamedBy)
{
    for (const char* id : {"", "now", "now-", "found-", "later-5", "now-+5", "now- 5", "now-5 ", "now-05",
                           "now-4294967296", "found-12x", "found--1", "NOW-5", "now-\xff"}) {
        EXPECT_EQ(ParseResultId(id), std::nullopt) << id;
    }
}

}  // namespace
}  // namespace pondermill
