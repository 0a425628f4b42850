/*
 * Decides whether a part is shown or enabled. A bit condition is checked first and wins over a
 * user level condition, and a part with neither condition is shown.
 */
#include "simulator/parts/common/part_condition.h"

#include "simulator/parts/common/condition_lines.h"

namespace sim {

std::optional<AddressGroup> DisplayConditionBit(const PartConfig& config) {
    if (config.Number(ConditionLines::kByBit) != 1) return std::nullopt;
    return ReadAddressGroup(config, ConditionLines::kBitGroup);
}

int PartCondition(const PartConfig& config, ValueAccess& access) {
    if (auto group = DisplayConditionBit(config)) {
        const RegisterAddress bit = access.Resolve(*group);
        // A group that resolves to no area, or to an area that is not a bit area, counts as not
        // shown instead of reading another kind of register.
        if (!bit.memoryArea || Info(*bit.memoryArea).kind != AreaKind::Bit) return 0;
        auto state = access.Memory().ReadBit(*bit.memoryArea, bit.index);
        // A failed bit read also gives 0. Otherwise the bit's value must equal the wanted state
        // line.
        return state && state.value == config.Number(ConditionLines::kBitState) ? 1 : 0;
    }
    if (config.Number(ConditionLines::kByLevel) == 1)
        return config.Number(ConditionLines::kLevel) <= access.Memory().UserLevel() ? 1 : 0;
    return 1;
}

}  // namespace sim
