#pragma once

#include <array>
#include <cstdint>
#include <limits>

// A draw picks the entry at the remainder of a random number by the list's size. A
// division is the slowest step of a draw; for the sizes the lists take, two multiplications
// by a tabled reciprocal give the same remainder.
namespace pondermill {

// 2^32 / divisor rounded up, in 32 bits: 0 for a divisor of 1, which still gives remainder 0.
constexpr std::uint32_t ReciprocalOf(std::uint32_t divisor)
{
    return std::numeric_limits<std::uint32_t>::max() / divisor + 1;
}

// Up to this divisor a 32-bit reciprocal gives the exact remainder of every random number
// (0 to 32767).
inline constexpr std::uint32_t kLargestExactDivisor = std::uint32_t{1} << 17;

// number % divisor by divisor's reciprocal, for a random number and a divisor up to
// kLargestExactDivisor. The fraction number / divisor in 32 bits; its product with the
// divisor, shifted down, is the remainder.
constexpr std::uint32_t RemainderByReciprocal(std::uint32_t number, std::uint32_t divisor, std::uint32_t reciprocal)
{
    const std::uint32_t fraction = reciprocal * number;
    return static_cast<std::uint32_t>((std::uint64_t{fraction} * divisor) >> 32);
}

// Every list of the maker stays within this size; a test checks every pair of a random
// number and a divisor up to it.
inline constexpr std::uint32_t kLargestTabledDivisor = 1024;

inline constexpr auto kDivisorReciprocals = [] {
    std::array<std::uint32_t, kLargestTabledDivisor + 1> reciprocals{};
    for (std::uint32_t divisor = 1; divisor <= kLargestTabledDivisor; ++divisor) {
        reciprocals[divisor] = ReciprocalOf(divisor);
    }
    return reciprocals;
}();

// number % divisor, for a random number and a divisor of 1 or more.
constexpr std::uint32_t RandomRemainder(std::uint32_t number, std::uint32_t divisor)
{
    if (divisor > kLargestTabledDivisor) {
        return number % divisor;
    }
    return RemainderByReciprocal(number, divisor, kDivisorReciprocals[divisor]);
}

}  // namespace pondermill
