#pragma once

#include <cstdint>
#include <vector>

#include "find_plan.h"
#include "full_lists.h"

namespace pondermill {

// Appends to hits, in order, the seeds from first to first + count - 1 whose first saying
// holds the plan's text. The seeds are taken in batches sorted by template, so that each
// template's recipe runs over many seeds in a row rather than being picked anew for each.
void FindInSeeds(const CFullLists& lists, const CFindPlan& plan, std::uint32_t first, std::uint32_t count,
                 std::vector<std::uint32_t>& hits);

}  // namespace pondermill
