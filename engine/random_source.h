#pragma once

#include <cstdint>

// The program's pseudo-random sequence: a fixed linear congruential generator, reproduced
// exactly because a run's sayings are a function of its seed. The C library's own rand()
// gives other numbers, so it is never used.
namespace pondermill {

// One step of the generator: state * multiplier + increment, modulo 2^32.
inline constexpr std::uint32_t kRandomMultiplier = 214013u;
inline constexpr std::uint32_t kRandomIncrement = 2531011u;

constexpr std::uint32_t NextRandomState(std::uint32_t state) { return state * kRandomMultiplier + kRandomIncrement; }
// The number that a state gives, 0 to 32767: its bits 16 to 30.
constexpr int RandomNumberOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7fffu); }

// One sequence, seeded once. Each saying maker owns its own, so two makers never take
// numbers from each other's sequence.
class CRandomSource {
public:
    explicit constexpr CRandomSource(std::uint32_t seed) : m_state(seed) {}

    // The next number, 0 to 32767.
    constexpr int Next()
    {
        m_state = NextRandomState(m_state);
        ++m_numbersTaken;
        return RandomNumberOf(m_state);
    }

    // How many numbers were taken since seeding; tells what one saying cost.
    constexpr std::uint64_t NumbersTaken() const { return m_numbersTaken; }

private:
    std::uint32_t m_state;
    std::uint64_t m_numbersTaken = 0;
};

}  // namespace pondermill
