#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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
        CRandomSource random(c.seed);
        for (int expected : c.numbers) {
            EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
        }
    }
}

TEST(RandomSource, CountsEveryNumberTakenFromItself)
{
    CRandomSource counted(7);
    CRandomSource other(7);
    counted.Next();
    other.Next();
    counted.Next();
    EXPECT_EQ(counted.NumbersTaken(), 2u);
    EXPECT_EQ(other.NumbersTaken(), 1u);
}

}  // namespace
}  // namespace pondermill
