#include "seed_scan.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "worker_threads.h"

namespace pondermill {

namespace {

// Stretches grow from a few thousand seeds, so that the first hits show at once, to about
// ten milliseconds of one core, long enough that handing them over costs nothing.
constexpr std::uint64_t kFirstStretchLength = std::uint64_t{1} << 12;
constexpr std::uint64_t kGrowingStretches = 6;
constexpr std::uint64_t kStretchLength = kFirstStretchLength << kGrowingStretches;

// Where stretch index starts, counted from the scan's first seed.
constexpr std::uint64_t StretchOffset(std::uint64_t index)
{
    return index <= kGrowingStretches ? kFirstStretchLength * ((std::uint64_t{1} << index) - 1)
                                      : StretchOffset(kGrowingStretches) + (index - kGrowingStretches) * kStretchLength;
}

// How many stretches cover length seeds.
constexpr std::uint64_t StretchCount(std::uint64_t length)
{
    std::uint64_t count = 1;
    while (count <= kGrowingStretches && StretchOffset(count) < length) {
        ++count;
    }
    if (StretchOffset(count) >= length) {
        return count;
    }
    return count + (length - StretchOffset(count) + kStretchLength - 1) / kStretchLength;
}
static_assert(StretchCount(1) == 1 && StretchCount(kFirstStretchLength) == 1 &&
              StretchCount(kFirstStretchLength + 1) == 2);
static_assert(StretchCount(StretchOffset(9)) == 9 && StretchCount(StretchOffset(9) + 1) == 10);
constexpr unsigned kStretchesAheadPerThread = 4;
// How many hits of a scan's first 2^31 seeds are kept for the twins after them: 16 MiB.
constexpr std::size_t kMostRemembered = std::size_t{1} << 22;
// How often a waiting scan looks whether it was cancelled; a signal handler cannot wake it.
constexpr std::chrono::milliseconds kCancelPoll{20};

// Tries the seeds first to last in stretches on up to workers threads, and hands each
// stretch's hits over in order. Workers stay a bounded number of stretches ahead. Where no
// worker can start, the thread that asks for the stretches tries each itself.
class COrderedStretches {
public:
    COrderedStretches(std::uint64_t first, std::uint64_t last, const SeedMatcher& matcher,
                      const std::atomic<bool>& cancelled, std::uint64_t mostHits, unsigned workers)
        : m_first(first),
          m_last(last),
          m_count(StretchCount(last - first + 1)),
          m_matcher(matcher),
          m_cancelled(cancelled),
          m_mostHits(mostHits),
          m_slots(std::max(workers, 1u) * kStretchesAheadPerThread),
          m_workers(workers, [this] { Work(); })
    {
    }

    COrderedStretches(const COrderedStretches&) = delete;
    COrderedStretches& operator=(const COrderedStretches&) = delete;

    // The workers are joined once this has told them to stop.
    ~COrderedStretches()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
    }

    // Waits for the next stretch and swaps its hits into hits; false when there is none
    // left or the scan was cancelled. What the matcher threw while trying the stretch is
    // thrown here, once every earlier stretch has been handed over.
    bool Next(std::vector<std::uint32_t>& hits, std::uint64_t& stretchLast)
    {
        if (m_handed == m_count) {
            return false;
        }
        if (m_workers.Started() == 0) {
            TryStretch(m_claimed++, hits);
        }
        {
            std::unique_lock lock(m_mutex);
            Slot& slot = m_slots[m_handed % m_slots.size()];
            while (!slot.ready) {
                if (m_cancelled.load()) {
                    return false;
                }
                m_changed.wait_for(lock, kCancelPoll);
            }
            if (slot.failure) {
                std::rethrow_exception(std::exchange(slot.failure, nullptr));
            }
            hits.swap(slot.hits);
            slot.ready = false;
            stretchLast = StretchLast(m_handed);
            ++m_handed;
        }
        m_changed.notify_all();
        return !m_cancelled.load();
    }

    unsigned Workers() const { return static_cast<unsigned>(m_workers.Started()); }
    // The first seed of the stretch that Next hands over next.
    std::uint64_t NextFirst() const { return StretchFirst(m_handed); }

private:
    struct Slot {
        std::vector<std::uint32_t> hits;
        std::exception_ptr failure;
        bool ready = false;
    };

    std::uint64_t StretchFirst(std::uint64_t index) const { return m_first + StretchOffset(index); }
    std::uint64_t StretchLast(std::uint64_t index) const
    {
        return std::min(m_last, m_first + StretchOffset(index + 1) - 1);
    }

    void Work()
    {
        std::vector<std::uint32_t> hits;
        for (;;) {
            std::uint64_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] {
                    return m_stopping || m_claimed == m_count || m_claimed < m_handed + m_slots.size();
                });
                if (m_stopping || m_claimed == m_count) {
                    return;
                }
                index = m_claimed++;
            }
            TryStretch(index, hits);
        }
    }

    // Tries stretch index and leaves its hits in its slot, swapped with hits. A failure,
    // such as memory that cannot be had, is kept for the thread that hands the hits over.
    void TryStretch(std::uint64_t index, std::vector<std::uint32_t>& hits)
    {
        hits.clear();
        std::exception_ptr failure;
        if (!m_cancelled.load()) {
            const std::uint64_t first = StretchFirst(index);
            try {
                m_matcher(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(StretchLast(index) - first + 1),
                          hits);
            } catch (...) {
                failure = std::current_exception();
            }
            // No stretch needs more hits than the whole scan.
            hits.resize(static_cast<std::size_t>(std::min<std::uint64_t>(hits.size(), m_mostHits)));
        }
        {
            const std::lock_guard lock(m_mutex);
            Slot& slot = m_slots[index % m_slots.size()];
            slot.hits.swap(hits);
            slot.failure = failure;
            slot.ready = true;
        }
        m_changed.notify_all();
    }

    const std::uint64_t m_first;
    const std::uint64_t m_last;
    const std::uint64_t m_count;
    const SeedMatcher& m_matcher;
    const std::atomic<bool>& m_cancelled;
    const std::uint64_t m_mostHits;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots;
    std::uint64_t m_claimed = 0;
    std::uint64_t m_handed = 0;
    bool m_stopping = false;
    CWorkerThreads m_workers;  // last, so that they start once all else is ready
};

// Keeps a hit for its twin while the bound and memory allow; false once they do not.
bool Remember(std::uint32_t seed, std::vector<std::uint32_t>& remembered)
{
    if (remembered.size() == kMostRemembered) {
        return false;
    }
    try {
        remembered.push_back(seed);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

class CScan {
public:
    CScan(SeedRange range, const SeedMatcher& matcher, IScanListener& listener, const std::atomic<bool>& cancelled,
          const ScanSettings& settings)
        : m_range(range), m_matcher(matcher), m_listener(listener), m_cancelled(cancelled), m_settings(settings)
    {
        m_progress.seedsTotal = std::uint64_t{range.last} - range.first + 1;
        m_progress.reached = range.first;
    }

    ScanEnd Run()
    {
        const std::uint64_t first = m_range.first;
        const std::uint64_t last = m_range.last;
        const std::uint64_t onceLast = std::min(last, first + kTwinDistance - 1);
        const bool twinsFollow = last > onceLast;
        // The hits up to here come again, kTwinDistance later.
        const std::uint64_t repeatedUpTo = twinsFollow ? last - kTwinDistance : 0;
        std::vector<std::uint32_t> remembered;
        bool forgotSome = false;

        ScanEnd end = Try(first, onceLast, [&](std::uint32_t seed) {
            if (twinsFollow && seed <= repeatedUpTo && !forgotSome) {
                forgotSome = !Remember(seed, remembered);
            }
            return Hand(seed);
        });
        if (end != ScanEnd::Finished || !twinsFollow) {
            return end;
        }
        for (const std::uint32_t seed : remembered) {
            if (!Hand(static_cast<std::uint32_t>(seed + kTwinDistance))) {
                return ScanEnd::Stopped;
            }
        }
        // Every hit before the first one forgotten was remembered.
        const std::uint64_t forgottenFrom =
            remembered.empty() ? first + kTwinDistance : remembered.back() + kTwinDistance + 1;
        if (forgotSome && forgottenFrom <= last) {
            return Try(forgottenFrom, last, [this](std::uint32_t seed) { return Hand(seed); });
        }
        Report(last);
        return ScanEnd::Finished;
    }

private:
    bool Hand(std::uint32_t seed)
    {
        ++m_progress.hits;
        return m_listener.OnHit(seed) && m_progress.hits < m_settings.mostHits;
    }

    void Report(std::uint64_t reached)
    {
        m_progress.reached = static_cast<std::uint32_t>(reached);
        m_progress.seedsDone = reached - m_range.first + 1;
        m_listener.OnProgress(m_progress);
    }

    // Where memory runs short while other threads hold some, the stretches not yet
    // handed over are tried again on one thread fewer, down to the calling thread alone:
    // no limit at which fewer threads would get through makes the scan fail.
    template <class OnHit>
    ScanEnd Try(std::uint64_t first, std::uint64_t last, OnHit onHit)
    {
        unsigned workers = m_settings.ThreadCount();
        for (;;) {
            COrderedStretches stretches(first, last, m_matcher, m_cancelled, m_settings.mostHits, workers);
            const std::optional<ScanEnd> end = HandOver(stretches, onHit);
            if (end) {
                return *end;
            }
            first = stretches.NextFirst();
            workers = stretches.Workers() - 1;
        }
    }

    // How the stretches ended; none if memory ran short while worker threads held some.
    template <class OnHit>
    std::optional<ScanEnd> HandOver(COrderedStretches& stretches, OnHit& onHit)
    {
        std::vector<std::uint32_t> hits;
        std::uint64_t stretchLast = 0;
        for (;;) {
            try {
                if (!stretches.Next(hits, stretchLast)) {
                    break;
                }
            } catch (const std::bad_alloc&) {
                if (stretches.Workers() == 0) {
                    throw;
                }
                return std::nullopt;
            }
            for (const std::uint32_t seed : hits) {
                if (!onHit(seed)) {
                    return ScanEnd::Stopped;
                }
            }
            Report(stretchLast);
        }
        return m_cancelled.load() ? ScanEnd::Cancelled : ScanEnd::Finished;
    }

    const SeedRange m_range;
    const SeedMatcher& m_matcher;
    IScanListener& m_listener;
    const std::atomic<bool>& m_cancelled;
    const ScanSettings& m_settings;
    ScanProgress m_progress;
};

}  // namespace

unsigned ScanSettings::ThreadCount() const
{
    return threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

ScanEnd ScanSeeds(SeedRange range, const SeedMatcher& matcher, IScanListener& listener,
                  const std::atomic<bool>& cancelled, const ScanSettings& settings)
{
    return CScan(range, matcher, listener, cancelled, settings).Run();
}

}  // namespace pondermill
