#pragma once

#include <array>
#include <cstdint>
#include <limits>

// A draw picks the entry at the remainder of a random number by the list's size. A
// division is the slowest step of a draw; for the sizes the lists take, two multiplications
// by a tabled reciprocal give the same remainder.
namespace pondermill {

// Every list of the maker stays within this size, and the reciprocals up to it give exact
// remainders for every random number (0 to 32767); a test checks every pair.
inline constexpr std::uint32_t kLargestTabledDivisor = 1024;

// 2^32 / divisor rounded up, in 32 bits: 0 for a divisor of 1, which still gives remainder 0.
inline constexpr auto kDivisorReciprocals = [] {
    std::array<std::uint32_t, kLargestTabledDivisor + 1> reciprocals{};
    for (std::uint32_t divisor = 1; divisor <= kLargestTabledDivisor; ++divisor) {
        reciprocals[divisor] = std::numeric_limits<std::uint32_t>::max() / divisor + 1;
    }
    return reciprocals;
}();

// number % divisor, for a random number and a divisor of 1 or more.
constexpr std::uint32_t RandomRemainder(std::uint32_t number, std::uint32_t divisor)
{
    if (divisor > kLargestTabledDivisor) {
        return number % divisor;
    }
    // The fraction number / divisor in 32 bits; its product with the divisor, shifted
    // down, is the remainder.
    const std::uint32_t fraction = kDivisorReciprocals[divisor] * number;
    return static_cast<std::uint32_t>((std::uint64_t{fraction} * divisor) >> 32);
}

}  // namespace pondermill
