#pragma once
// The part type codes: the engine's TypeCode of a part object selects its configuration line count,
// its register reads, its refresh handler and, for the touchable types, its press handler. Every other
// code is drawn by the engine alone. The codes come from the type list (part_types.h).

#include "simulator/parts/common/part_types.h"

namespace sim {

enum class PartType : int {
#define HMI_PART_TYPE_CODE(name, code) name = code,
    HMI_PART_TYPES(HMI_PART_TYPE_CODE)
#undef HMI_PART_TYPE_CODE
};

// Type codes 0 to 99 have a part list each; a code outside is drawn but never listed.
inline constexpr int kPartTypeCodes = 100;

constexpr int CodeOf(PartType type) {
    return static_cast<int>(type);
}

}  // namespace sim
