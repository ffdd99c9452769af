#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "first_saying.h"
#include "full_lists.h"
#include "saying_limits.h"
#include "seed_scan.h"

namespace pondermill {

// Searches the calendar: which seconds a freshly opened window greets with a saying that
// contains a text, or that is exactly a given saying. A second is the seed of the window's
// maker, so both searches look at seeds; hits reach the listener in time order.
class CCalendarSearch {
public:
    CCalendarSearch();

    // How long a first saying can be and what bytes it can hold.
    const CSayingLimits& Limits() const { return m_limits; }

    FirstSaying SayingOf(std::uint32_t seed, SayingBuffer& buffer) const
    {
        return MakeFirstSaying(m_lists, seed, buffer);
    }

    // The seeds whose first saying contains text, ASCII case ignored. text must not be empty.
    ScanEnd Find(std::string_view text, SeedRange range, IScanListener& listener, const std::atomic<bool>& cancelled,
                 const ScanSettings& settings = {}) const;

    // The seeds whose first saying is exactly saying, its closing period given or left out.
    // A saying that only a template makes is worked back from; one that may be canned
    // needs every seed tried.
    ScanEnd Whence(std::string_view saying, SeedRange range, IScanListener& listener,
                   const std::atomic<bool>& cancelled, const ScanSettings& settings = {}) const;

private:
    CFullLists m_lists;
    CSayingLimits m_limits;
};

}  // namespace pondermill
