#include "saying_limits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "saying_maker.h"
#include "shared_full_lists.h"
#include "text_helpers.h"

namespace pondermill {
namespace {

const CSayingLimits& Limits()
{
    static const CSayingLimits limits(SharedFullLists());
    return limits;
}

std::string InCase(std::string_view text, char (*change)(char))
{
    std::string changed;
    for (const char c : text) {
        changed += change(c);
    }
    return changed;
}

TEST(SayingLimits, KnowsTheLongestSaying) { EXPECT_EQ(Limits().LongestSaying(), 84u); }

TEST(SayingLimits, HoldsEveryByteOfRealSayingsInEitherCase)
{
    // Many sayings in a row draw every list down and refill it: most of the vocabulary,
    // every template, canned sayings among them.
    CSayingMaker maker(7);
    for (int i = 0; i < 20'000; ++i) {
        const std::string saying = maker.MakeSaying();
        ASSERT_EQ(Limits().ByteNoSayingHolds(saying), std::nullopt) << saying;
        ASSERT_EQ(Limits().ByteNoSayingHolds(InCase(saying, ToUpperAscii)), std::nullopt) << saying;
        ASSERT_EQ(Limits().ByteNoSayingHolds(InCase(saying, ToLowerAscii)), std::nullopt) << saying;
    }
}

TEST(SayingLimits, TellsTheFirstByteThatNoSayingHolds)
{
    struct Case {
        std::string_view text;
        std::optional<std::size_t> stray;
    };
    for (const Case& c : {
             Case{"", std::nullopt},
             Case{"Zebra; the MOON, we're not.", std::nullopt},
             Case{"a\tb", 1},
             Case{"one\ntwo", 3},
             Case{"caf\xc3\xa9", 3},
             Case{"in 2026", 3},
             Case{"why?", 3},
             Case{std::string_view("a\0b", 3), 1},
         }) {
        EXPECT_EQ(Limits().ByteNoSayingHolds(c.text), c.stray) << c.text;
    }
}

}  // namespace
}  // namespace pondermill
