#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "scoped_environment_variable.h"

namespace pondermill {

inline bool ZoneIsInstalled(const char* zone)
{
    return std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone);
}

// Sets TZ for the lifetime of the object and puts back whatever was there before. A zone
// that is not installed fails the test: the C library would quietly take it for UTC.
class CScopedTimeZone {
public:
    explicit CScopedTimeZone(const char* zone) : m_zone("TZ", zone)
    {
        EXPECT_TRUE(ZoneIsInstalled(zone)) << "the time zone " << zone << " is not installed";
        tzset();
    }

private:
    // Declared first, so destroyed last: the C library rereads TZ once it is put back.
    struct RereadOnExit {
        ~RereadOnExit() { tzset(); }
    } m_rereadOnExit;
    CScopedEnvironmentVariable m_zone;
};

}  // namespace pondermill
