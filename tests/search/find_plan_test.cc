#include "find_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "saying_limits.h"
#include "shared_full_lists.h"

namespace pondermill {
namespace {

#ifdef NDEBUG
constexpr std::uint32_t kSeedsPerText = 20'000;
#else
constexpr std::uint32_t kSeedsPerText = 1'000;
#endif

// Seeds whose bodies run long and are replaced by a canned saying, and one just short of it.
constexpr std::uint32_t kCannedSeed = 50;
constexpr std::uint32_t kLongestBodySeed = 66;

std::string SayingOf(std::uint32_t seed)
{
    SayingBuffer buffer;
    return std::string(MakeFirstSaying(SharedFullLists(), seed, buffer).text);
}

// What a search must say: the saying composed, then searched.
bool Holds(std::uint32_t seed, std::string_view text)
{
    return LoweredAscii(SayingOf(seed)).find(LoweredAscii(text)) != std::string::npos;
}

bool PlanHolds(const CFindPlan& plan, std::uint32_t seed)
{
    const int templateNumber = RandomNumberOf(NextRandomState(seed)) % kTemplateCount;
    if (!plan.TemplateCanHold(templateNumber)) {
        return false;
    }
    CFindPlanComposer composer(SharedFullLists(), plan, templateNumber, NextRandomState(seed));
    ComposeTemplate(templateNumber, composer);
    FinishSaying(composer);
    return composer.Found();
}

// Texts at every kind of place: inside entries, in fragments, across pieces, at the period,
// in canned sayings, in bodies that run long, and near misses of each.
std::vector<std::string> TextsToTry()
{
    std::vector<std::string> texts = {
        "t.zq", "e zq", "xylophone",        "zebra",      "the c",        "a zebra",  "n e", "s.  a", "were to", ".",
        "e",    "E.",   "am... thinking..", "are we the", "; rarely are", "cucumber."};
    for (std::uint32_t seed : {kCannedSeed, kLongestBodySeed}) {
        const std::string saying = SayingOf(seed);
        texts.push_back(saying.substr(saying.size() - 12));
        texts.push_back(saying.substr(3, 20));
    }
    for (std::uint32_t i = 0; i < 60; ++i) {
        const std::string saying = SayingOf(i * 7919);
        const std::size_t length = 1 + i % 11;
        const std::size_t start = (i * 31) % (saying.size() - length + 1);
        texts.push_back(saying.substr(start, length));
        texts.push_back(saying.substr(start, length) + "q");
    }
    return texts;
}

TEST(FindPlan, GivesWhatComposingAndSearchingGives)
{
    const std::vector<std::string> texts = TextsToTry();
    std::uint32_t seed = 12345;
    for (const std::string& text : texts) {
        const CFindPlan plan(SharedFullLists(), text);
        for (std::uint32_t known : {kCannedSeed, kLongestBodySeed}) {
            EXPECT_EQ(PlanHolds(plan, known), Holds(known, text)) << "'" << text << "' at seed " << known;
        }
        for (std::uint32_t i = 0; i < kSeedsPerText; ++i) {
            seed = NextRandomState(seed);
            ASSERT_EQ(PlanHolds(plan, seed), Holds(seed, text)) << "'" << text << "' at seed " << seed;
        }
    }
}

TEST(FindPlan, RulesOutWhatNoTemplateCanHold)
{
    for (const std::string_view text : {"t.zq", "xylophone", "e zq"}) {
        EXPECT_TRUE(CFindPlan(SharedFullLists(), text).NoTemplateCanHold()) << text;
    }
    EXPECT_TRUE(CFindPlan(SharedFullLists(), std::string(CTextAutomaton::kLongestText + 1, 'e')).NoTemplateCanHold());
    EXPECT_FALSE(CFindPlan(SharedFullLists(), "e").NoTemplateCanHold());
}

// Only a template whose bodies can run long shows a canned saying; one fragment is
// appended by one template alone.
TEST(FindPlan, KeepsOnlyTheTemplatesThatCanHoldTheText)
{
    const std::array<bool, kTemplateCount> mayRunLong = TemplatesThatMayRunLong(SharedFullLists());
    const CFindPlan canned(SharedFullLists(), "am... thinking..");
    const CFindPlan fragment(SharedFullLists(), "; rarely are we the ");
    for (int t = 0; t < kTemplateCount; ++t) {
        EXPECT_EQ(canned.TemplateCanHold(t), mayRunLong[static_cast<std::size_t>(t)]) << t;
        EXPECT_EQ(fragment.TemplateCanHold(t), t == 23) << t;
    }
}

}  // namespace
}  // namespace pondermill
