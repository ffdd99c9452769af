#include "search_run.h"

#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include "calendar_search.h"
#include "decimal_number.h"
#include "local_time.h"
#include "output_buffer.h"
#include "progress_line.h"
#include "quoted_text.h"

namespace pondermill {

namespace {

constexpr int kExitFound = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitTrouble = 2;

// Prints hits as they come and keeps the progress line out of their way.
class CHitPrinter : public IScanListener {
public:
    CHitPrinter(const CCalendarSearch& search, bool trace, COutputBuffer& output)
        : m_search(search), m_trace(trace), m_output(output), m_progress(STDERR_FILENO)
    {
    }

    bool OnHit(std::uint32_t seed) override
    {
        SayingBuffer buffer;
        const FirstSaying saying = m_search.SayingOf(seed, buffer);
        TimeText time;
        FormatLocalTime(seed, time);
        m_line.clear();
        m_line += '@';
        AppendDecimalAndTab(seed, m_line);
        m_line.append(time.View()).append("\t");
        if (m_trace) {
            AppendDecimalAndTab(saying.templateNumber, m_line);
            AppendDecimalAndTab(saying.randomNumbersTaken, m_line);
        }
        m_line.append(saying.text).append("\n");
        ++m_hits;
        m_progress.Erase();
        // Whole lines only: what is held is written out before a line that does not fit.
        return m_output.Append(m_line);
    }

    // Hits show as soon as their stretch is done, not when the buffer is full.
    void OnProgress(const ScanProgress& progress) override
    {
        if (m_output.Flush()) {
            m_progress.Show(progress);
        }
    }

    bool Finish()
    {
        m_progress.Erase();
        return m_output.Flush();
    }

    std::uint64_t Hits() const { return m_hits; }

private:
    const CCalendarSearch& m_search;
    const bool m_trace;
    COutputBuffer& m_output;
    CProgressLine m_progress;
    std::uint64_t m_hits = 0;
    std::string m_line;
};

struct RangeOrProblem {
    SeedRange range;
    std::string problem;
};

RangeOrProblem SearchRange(const SayOptions& options)
{
    RangeOrProblem result;
    result.range.last = options.to.value_or(std::numeric_limits<std::uint32_t>::max());
    if (options.from) {
        result.range.first = *options.from;
    } else if (options.search == SearchKind::Find) {
        const std::time_t now = std::time(nullptr);
        if (now < 0 || now > std::numeric_limits<std::uint32_t>::max()) {
            result.problem = "the clock reads a time outside 1970-01-01 00:00:00 UTC to 2106-02-07 06:28:15 UTC";
        } else if (static_cast<std::uint32_t>(now) > result.range.last) {
            result.problem = "--to is before now, where --find starts";
        } else {
            result.range.first = static_cast<std::uint32_t>(now);
        }
    }
    return result;
}

// Why no first saying can contain text (with --find) or be it (with --whence), as a
// message; "" if one may.
std::string WhyNoSayingCanHold(const CSayingLimits& limits, std::string_view text, bool find)
{
    const std::string beginning = (find ? "no saying can contain " : "no saying can be ") + Quoted(text);
    if (text.size() > limits.LongestSaying()) {
        return beginning + ": it is longer than any saying (" + std::to_string(limits.LongestSaying()) + " characters)";
    }
    if (const std::optional<std::size_t> stray = limits.ByteNoSayingHolds(text)) {
        return beginning + ": no saying holds " + QuotedCharacterAt(text, *stray);
    }
    return {};
}

}  // namespace

SearchOutcome RunSearch(const SayOptions& options, const std::atomic<bool>& cancelled, COutputBuffer& output)
{
    const bool find = options.search == SearchKind::Find;
    const RangeOrProblem range = SearchRange(options);
    if (!range.problem.empty()) {
        return {kExitTrouble, range.problem};
    }
    const CCalendarSearch search;
    const std::string impossible = WhyNoSayingCanHold(search.Limits(), options.searchText, find);
    if (!impossible.empty()) {
        // Found nothing, as a search would have: a script needs no word of it.
        return {kExitNotFound, isatty(STDERR_FILENO) == 1 ? impossible : ""};
    }

    CHitPrinter printer(search, options.trace, output);
    if (find) {
        ScanSettings settings;
        settings.mostHits = options.count;
        search.Find(options.searchText, range.range, printer, cancelled, settings);
    } else {
        search.Whence(options.searchText, range.range, printer, cancelled);
    }
    if (!printer.Finish()) {
        return {kExitTrouble, output.Problem()};
    }
    return {printer.Hits() > 0 ? kExitFound : kExitNotFound, {}};
}

}  // namespace pondermill
