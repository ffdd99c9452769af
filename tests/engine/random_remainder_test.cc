#include "random_remainder.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "maker_lists.h"

namespace pondermill {
namespace {

// A draw's entry is the remainder by %: the tabled reciprocals must agree for every
// number the random source gives and every divisor they cover, and above them too.
TEST(RandomRemainder, EqualsTheRemainderOfADivisionForEveryRandomNumber)
{
    for (std::uint32_t divisor = 1; divisor <= kLargestTabledDivisor + 2; ++divisor) {
        for (std::uint32_t number = 0; number <= 32767; ++number) {
            if (RandomRemainder(number, divisor) != number % divisor) {
                FAIL() << number << " % " << divisor << " gives " << RandomRemainder(number, divisor);
            }
        }
    }
}

// A list grows beyond its vocabulary only when a refill appends it to what is left.
TEST(RandomRemainder, CoversEverySizeAListOfTheMakerTakes)
{
    for (const ListRule& rule : kListRules) {
        const int largest = rule.vocabularySize + (rule.mode == RefillMode::Append ? rule.threshold - 1 : 0);
        EXPECT_LE(largest, static_cast<int>(kLargestTabledDivisor)) << rule.name;
    }
}

}  // namespace
}  // namespace pondermill
