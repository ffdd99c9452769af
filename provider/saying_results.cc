#include "saying_results.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace pondermill {

namespace {

constexpr std::int64_t kLastSecond = std::numeric_limits<std::uint32_t>::max();

// Keeps the first hit and stops the scan there.
class CFirstHit : public IScanListener {
public:
    bool OnHit(std::uint32_t seed) override
    {
        hit = seed;
        return false;
    }
    void OnProgress(const ScanProgress&) override {}

    std::optional<std::uint32_t> hit;
};

}  // namespace

std::optional<SayingResult> CSayingResults::ResultFor(const Query& query, std::int64_t now) const
{
    if (now < 0 || now > kLastSecond) {
        return std::nullopt;
    }
    const auto first = static_cast<std::uint32_t>(now);
    switch (query.kind) {
    case QueryKind::Nothing:
        return std::nullopt;
    case QueryKind::SayingNow:
        return SayingResult{ResultKind::SayingNow, first};
    case QueryKind::FindText:
        break;
    }
    // A text with a byte that no saying holds is answered at once, with nothing; one that
    // no template can hold, by the search without a scan.
    if (query.text.size() > LongestText() || m_search.Limits().ByteNoSayingHolds(query.text)) {
        return std::nullopt;
    }
    const SeedRange week{first, static_cast<std::uint32_t>(std::min(now + kSearchAheadSeconds - 1, kLastSecond))};
    CFirstHit firstHit;
    const std::atomic<bool> neverCancelled = false;
    ScanSettings settings;
    settings.mostHits = 1;
    m_search.Find(query.text, week, firstHit, neverCancelled, settings);
    if (!firstHit.hit) {
        return std::nullopt;
    }
    return SayingResult{ResultKind::FoundSaying, *firstHit.hit};
}

std::string CSayingResults::SayingAt(std::uint32_t second) const
{
    SayingBuffer buffer;
    return std::string(m_search.SayingOf(second, buffer).text);
}

}  // namespace pondermill
