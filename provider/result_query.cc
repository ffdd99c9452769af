#include "result_query.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "text_helpers.h"

namespace pondermill {

namespace {

// Words that ask for a saying rather than search for one, with the fewest letters of them
// that do so: two letters are the beginning of too many other words.
constexpr std::array<std::string_view, 3> kKeywords = {"pondermill", "saying", "sayings"};
constexpr std::size_t kShortestKeyword = 3;

bool IsAsciiSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool BeginsKeyword(std::string_view text)
{
    return text.size() >= kShortestKeyword && std::any_of(kKeywords.begin(), kKeywords.end(), [text](auto keyword) {
               return text.size() <= keyword.size() &&
                      std::equal(text.begin(), text.end(), keyword.begin(),
                                 [](char typed, char letter) { return ToLowerAscii(typed) == letter; });
           });
}

// UTF-8's characters, counted by the bytes that begin one; other bytes count as their own.
std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

}  // namespace

Query ReadQuery(const std::vector<std::string>& terms, std::size_t longestText)
{
    Query query;
    std::string& text = query.text;
    for (const std::string& term : terms) {
        for (auto byte = term.begin(); byte != term.end();) {
            const auto wordEnd = std::find_if(byte, term.end(), IsAsciiSpace);
            if (wordEnd != byte) {
                const std::size_t separator = text.empty() ? 0 : 1;
                if (text.size() + separator + static_cast<std::size_t>(wordEnd - byte) > longestText) {
                    return {};
                }
                text.append(separator, ' ').append(byte, wordEnd);
            }
            byte = std::find_if_not(wordEnd, term.end(), IsAsciiSpace);
        }
    }
    if (BeginsKeyword(text)) {
        query.kind = QueryKind::SayingNow;
    } else if (CharacterCount(text) >= kShortestSearch) {
        query.kind = QueryKind::FindText;
    } else {
        return {};
    }
    return query;
}

}  // namespace pondermill
