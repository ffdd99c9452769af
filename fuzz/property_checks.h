#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace pondermill {

// A broken property ends the run as a crash does, so that libFuzzer keeps the input.
[[noreturn]] inline void PropertyBroken(std::string_view property, std::string_view detail)
{
    std::fprintf(stderr, "property broken: %.*s: [%.*s]\n", static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// An error message is one line of well-formed UTF-8 with no control character in it:
// checked with the C library's own decoder and character classes.
inline void CheckOneCleanLine(std::string_view message)
{
    static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (!utf8) {
        PropertyBroken("the C.UTF-8 locale is available", "");
    }
    if (message.empty()) {
        PropertyBroken("an error is not empty", message);
    }
    std::mbstate_t state{};
    for (std::size_t at = 0; at < message.size();) {
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, message.data() + at, message.size() - at, &state);
        if (length == 0 || length > message.size() - at) {
            PropertyBroken("an error is well-formed UTF-8", message);
        }
        if (std::iswcntrl(static_cast<std::wint_t>(character))) {
            PropertyBroken("an error has no control character", message);
        }
        at += length;
    }
}

}  // namespace pondermill
