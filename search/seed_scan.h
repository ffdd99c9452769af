#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace pondermill {

// The seeds first to last, both included.
struct SeedRange {
    std::uint32_t first = 0;
    std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
};

// How far a scan has come.
struct ScanProgress {
    std::uint64_t seedsDone = 0;
    std::uint64_t seedsTotal = 0;
    std::uint32_t reached = 0;  // the latest seed done
    std::uint64_t hits = 0;
};

// Hears of a scan's hits and progress, on the thread that runs the scan.
class IScanListener {
public:
    virtual ~IScanListener() = default;
    // Returns false to stop the scan.
    virtual bool OnHit(std::uint32_t seed) = 0;
    virtual void OnProgress(const ScanProgress& progress) = 0;
};

// Appends to hits, in order, the seeds from first to first + count - 1 that match.
// Called on several threads at once.
using SeedMatcher = std::function<void(std::uint32_t first, std::uint32_t count, std::vector<std::uint32_t>& hits)>;

enum class ScanEnd { Finished, Stopped, Cancelled };

struct ScanSettings {
    unsigned threads = 0;  // 0 for one per core
    std::uint64_t mostHits = std::numeric_limits<std::uint64_t>::max();

    unsigned ThreadCount() const;
};

// Seeds this far apart give the same sayings: only the low 31 bits of the random state
// ever reach a saying, and the low bits of the generator never depend on higher ones.
inline constexpr std::uint64_t kTwinDistance = std::uint64_t{1} << 31;

// Tries every seed of range with matcher, in stretches on several threads, and hands the
// matching seeds to listener in time order as soon as every earlier stretch is done, so the
// listener hears the same whatever the number of threads (as many as the system gives,
// down to the calling thread alone). Stops after settings.mostHits hits, when the listener
// says so, or when cancelled turns true. What the matcher throws, such as memory it cannot
// have, is thrown here once the hits of every earlier stretch are handed over.
//
// The matcher must answer alike for twin seeds (kTwinDistance apart): a range longer than
// that is tried only once, and the hits of its later part are the remembered hits of its
// earlier part; past a bound (16 MiB of them), or when memory runs short, they are tried
// again rather than remembered.
ScanEnd ScanSeeds(SeedRange range, const SeedMatcher& matcher, IScanListener& listener,
                  const std::atomic<bool>& cancelled, const ScanSettings& settings = {});

}  // namespace pondermill
