#include "random_source.h"

#include <gtest/gtest.h>

#include <array>

namespace pondermill {
namespace {

TEST(RandomSource, ReproducesTheFixedSequenceFromKnownSeeds)
{
    struct Case {
        std::uint32_t seed;
        std::array<int, 6> numbers;
    };
    for (const Case& c :
         {Case{1, {41, 18467, 6334, 26500, 19169, 15724}}, Case{0, {38, 7719, 21238, 2437, 8855, 11797}}}) {
        pondermill::srand(c.seed);
        for (int expected : c.numbers) {
            EXPECT_EQ(pondermill::rand(), expected) << "seed " << c.seed;
        }
    }
}

TEST(RandomSource, CountsEveryNumberTaken)
{
    const std::uint64_t before = RandomNumbersTaken();
    pondermill::srand(7);
    pondermill::rand();
    pondermill::rand();
    EXPECT_EQ(RandomNumbersTaken() - before, 2u);
}

}  // namespace
}  // namespace pondermill
