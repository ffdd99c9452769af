#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "seed_scan.h"

namespace pondermill {

// Gathers what a scan hands over; stops it after stopAfter hits.
class CHitCollector : public IScanListener {
public:
    explicit CHitCollector(std::uint64_t stopAfter = std::numeric_limits<std::uint64_t>::max()) : m_stopAfter(stopAfter)
    {
    }

    bool OnHit(std::uint32_t seed) override
    {
        hits.push_back(seed);
        return hits.size() < m_stopAfter;
    }
    void OnProgress(const ScanProgress& progress) override { last = progress; }

    std::vector<std::uint32_t> hits;
    ScanProgress last;

private:
    std::uint64_t m_stopAfter;
};

}  // namespace pondermill
