#pragma once

#include <cstdint>

// The program's one pseudo-random sequence: a fixed linear congruential generator,
// reproduced exactly because a run's sayings are a function of its seed. The C
// library's own rand() gives other numbers, so it is never used.
namespace pondermill {

namespace detail {
// One state per thread, like the C runtime's; 1 until seeded.
inline thread_local std::uint32_t t_randomState = 1;
inline thread_local std::uint64_t t_randomNumbersTaken = 0;
}  // namespace detail

// One step of the generator: state * multiplier + increment, modulo 2^32.
inline constexpr std::uint32_t kRandomMultiplier = 214013u;
inline constexpr std::uint32_t kRandomIncrement = 2531011u;

constexpr std::uint32_t NextRandomState(std::uint32_t state) { return state * kRandomMultiplier + kRandomIncrement; }
// The number that a state gives, 0 to 32767: its bits 16 to 30.
constexpr int RandomNumberOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7fffu); }

inline void srand(std::uint32_t seed) { detail::t_randomState = seed; }

// The next number, 0 to 32767.
inline int rand()
{
    detail::t_randomState = NextRandomState(detail::t_randomState);
    ++detail::t_randomNumbersTaken;
    return RandomNumberOf(detail::t_randomState);
}

// How many numbers this thread has taken so far; lets callers tell what one saying cost.
inline std::uint64_t RandomNumbersTaken() { return detail::t_randomNumbersTaken; }

}  // namespace pondermill
