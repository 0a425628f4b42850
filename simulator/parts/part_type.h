#pragma once
// The part type codes, for the panel, the tools and the tests (the part types include the common
// header themselves).

#include "simulator/parts/common/part_type.h"
