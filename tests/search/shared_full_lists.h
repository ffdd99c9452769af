#pragma once

#include "full_lists.h"

namespace pondermill {

// The full lists of a new maker, built once for all the tests that read them.
inline const CFullLists& SharedFullLists()
{
    static const CFullLists lists;
    return lists;
}

}  // namespace pondermill
