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

inline void srand(std::uint32_t seed) { detail::t_randomState = seed; }

// The next number, 0 to 32767: bits 16 to 30 of the advanced state.
inline int rand()
{
    detail::t_randomState = detail::t_randomState * 214013u + 2531011u;
    ++detail::t_randomNumbersTaken;
    return static_cast<int>((detail::t_randomState >> 16) & 0x7fffu);
}

// How many numbers this thread has taken so far; lets callers tell what one saying cost.
inline std::uint64_t RandomNumbersTaken() { return detail::t_randomNumbersTaken; }

}  // namespace pondermill
