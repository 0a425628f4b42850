#include "simulator/online/family_rules.h"

namespace sim {

namespace {

// Modbus RTU (protocol 19): FC22 refused with exception 1 (illegal function), a block of 16 coils or
// inputs refused with exception 2 (illegal data address), FC16 up to 123 registers and FC15 up to
// 1968 coils per request.
constexpr FamilyRules kModbus = {"4x_Bit", "4x", 16, 1, {"0x", "1x"}, 16, 2, 123, 1968};
constexpr FamilyRules kNone = {};

}  // namespace

bool FamilyRules::IsBlockArea(const std::string& area) const {
    for (const char* name : blockAreas)
        if (name && area == name) return true;
    return false;
}

const FamilyRules& RulesFor(int protocol) {
    return protocol == 19 ? kModbus : kNone;
}

}  // namespace sim
