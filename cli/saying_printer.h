#pragma once

#include <cstdint>

namespace pondermill {

class COutputBuffer;
class CSayingMaker;

// Writes count consecutive sayings of maker, one per line. With trace, each line starts
// with the template number and the count of random numbers the saying took, each
// followed by a tab. Stops at the first failed write and flushes at the end; false if
// any write failed.
bool PrintSayings(CSayingMaker& maker, std::uint64_t count, bool trace, COutputBuffer& output);

}  // namespace pondermill
