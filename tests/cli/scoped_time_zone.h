#pragma once

#include <ctime>

#include "scoped_environment_variable.h"

namespace pondermill {

// Sets TZ for the lifetime of the object and puts back whatever was there before.
class CScopedTimeZone {
public:
    explicit CScopedTimeZone(const char* zone) : m_zone("TZ", zone) { tzset(); }

private:
    // Declared first, so destroyed last: the C library rereads TZ once it is put back.
    struct RereadOnExit {
        ~RereadOnExit() { tzset(); }
    } m_rereadOnExit;
    CScopedEnvironmentVariable m_zone;
};

}  // namespace pondermill
