// Times read in a zone that the first byte picks, from the rest of the input.
// Properties: an error is one clean line; an accepted time formatted back as UTC names
// the same second; a UTC time formatted back is the very text read; an accepted local
// time is one that the zone's clock shows, and it shows it at no earlier second close by.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "calendar_time.h"
#include "civil_time.h"
#include "local_time.h"
#include "property_checks.h"

namespace pondermill {
namespace {

// Zones with folds and gaps of every kind, and zones whose clocks count leap seconds.
constexpr const char* kZones[] = {
    "UTC",           "right/UTC",          "Europe/Berlin",       "Europe/Simferopol",   "America/Caracas",
    "Pacific/Apia",  "Asia/Pyongyang",     "Australia/Lord_Howe", "right/Europe/Berlin", "America/St_Johns",
    "Europe/Dublin", "Pacific/Kiritimati",
};

void UseZone(const char* zone)
{
    static std::string current;
    if (current != zone) {
        current = zone;
        setenv("TZ", zone, 1);
        tzset();
    }
}

std::string AsUtcText(std::int64_t seconds) { return FormatCivilTime(*CivilTimeOfSeconds(seconds)) + "Z"; }

void CheckFormattedBack(std::string_view text, std::int64_t seconds)
{
    if (!CivilTimeOfSeconds(seconds)) {
        return;  // outside the years that the text forms can write
    }
    const std::string utcText = AsUtcText(seconds);
    if (ParseCalendarTime(utcText).seconds != seconds) {
        PropertyBroken("a time formatted back as UTC names the same second", utcText);
    }
    if (text.ends_with('Z') && utcText != text) {
        PropertyBroken("a UTC time formatted back is the text read", utcText);
    }
}

// What the zone's clock shows at a second; "" if it cannot tell.
std::string LocalClockText(std::int64_t seconds)
{
    const std::optional<CivilTime> fields = LocalCivilTime(seconds);
    return fields ? FormatCivilTime(*fields) : "";
}

void CheckLocalTime(std::string_view text, std::int64_t seconds)
{
    if (LocalClockText(seconds) != text) {
        PropertyBroken("the zone's clock shows an accepted local time", text);
    }
    // Clocks go back by whole quarter hours, at most a day (crossing the date line).
    for (std::int64_t earlier = 15 * 60; earlier <= 24 * 3600; earlier += 15 * 60) {
        if (LocalClockText(seconds - earlier) == text) {
            PropertyBroken("a local time that occurs twice is the earlier one", text);
        }
    }
}

}  // namespace
}  // namespace pondermill

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pondermill;
    if (size == 0) {
        return 0;
    }
    UseZone(kZones[data[0] % std::size(kZones)]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ClockReading reading = ParseCalendarTime(text);
    if (!reading.seconds) {
        CheckOneCleanLine(reading.error);
        return 0;
    }
    CheckFormattedBack(text, *reading.seconds);
    const bool local = !text.starts_with('@') && !text.ends_with('Z');
    if (local) {
        CheckLocalTime(text, *reading.seconds);
    }
    return 0;
}
