#include "local_time.h"

#include <array>
#include <ctime>

namespace pondermill {

std::string FormatLocalTime(std::int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    std::array<char, 64> text{};
    // Every second of the clock has a local time; a zone that cannot tell it shows the seconds.
    if (localtime_r(&time, &fields) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &fields) == 0) {
        return std::string(1, '@').append(std::to_string(seconds));
    }
    return text.data();
}

}  // namespace pondermill
