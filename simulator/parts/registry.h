#pragma once
// The part type registry for the panel, the tools and the tests: every type's row and the lookups over
// them (the part types include the common header themselves).

#include "simulator/parts/common/part_row.h"
