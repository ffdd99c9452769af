#include "percent_escape.h"

namespace pondermill {

std::string PercentEscaped(std::string_view text, std::string_view kept)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        if (kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace pondermill
