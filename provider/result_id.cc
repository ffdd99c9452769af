#include "result_id.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace pondermill {

namespace {

constexpr std::array kKindNames = {std::pair{ResultKind::SayingNow, std::string_view("now-")},
                                   std::pair{ResultKind::FoundSaying, std::string_view("found-")}};

}  // namespace

std::string ResultId(const SayingResult& result)
{
    for (const auto& [kind, name] : kKindNames) {
        if (kind == result.kind) {
            return std::string(name) + std::to_string(result.second);
        }
    }
    return {};
}

std::optional<SayingResult> ParseResultId(std::string_view id)
{
    for (const auto& [kind, name] : kKindNames) {
        if (!id.starts_with(name)) {
            continue;
        }
        const std::string_view digits = id.substr(name.size());
        std::uint32_t second = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), second);
        // from_chars takes no sign or blank, but a leading zero would give a second two ids.
        if (error != std::errc() || end != digits.data() + digits.size() || (digits.size() > 1 && digits[0] == '0')) {
            return std::nullopt;
        }
        return SayingResult{kind, second};
    }
    return std::nullopt;
}

}  // namespace pondermill
