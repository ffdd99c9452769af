#pragma once

#include <string>

namespace pondermill {

class CSayingMaker;

inline constexpr int kTemplateCount = 47;

// Appends the body of template templateNumber (0 to kTemplateCount - 1), drawing from
// the maker's lists in the template's draw order: its bindings first, then its pieces
// from left to right.
void ComposeBody(int templateNumber, CSayingMaker& maker, std::string& body);

}  // namespace pondermill
