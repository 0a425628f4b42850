#pragma once
// The names of the part types, from the type list, for reports people read.

#include <string_view>

#include "simulator/parts/common/part_types.h"

namespace sim {

// The type's name in the type list ("BitLamp"); empty for a code the simulator does not handle.
constexpr std::string_view PartTypeName(int code) {
#define HMI_PART_TYPE_NAME(name, typeCode) \
    if (code == (typeCode)) return #name;
    HMI_PART_TYPES(HMI_PART_TYPE_NAME)
#undef HMI_PART_TYPE_NAME
    return {};
}

}  // namespace sim
