#include "decimal_number.h"

#include <charconv>
#include <system_error>

namespace pondermill {

std::optional<std::uint64_t> ParseDecimal(std::string_view text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

void AppendDecimalAndTab(std::int64_t number, std::string& line)
{
    char digits[24];  // "-9223372036854775808" and room to spare
    line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr).append("\t");
}

}  // namespace pondermill
