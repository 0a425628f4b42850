/*
 * Both functions take the bit and its value from the same notify lines: one sets it in panel
 * memory, the other queues it for the PLC.
 */
#include "simulator/parts/common/notification.h"

namespace sim {

void WriteNotification(ValueAccess& access, const PartConfig& config, const TouchLines& lines) {
    // Nothing happens for a type without a notify line, or when the notify line is not 1.
    if (lines.notify == kNoLine || config.Number(lines.notify) != 1) return;
    access.WriteBit(access.Resolve(ReadAddressGroup(config, lines.notifyGroup)),
                    config.Number(lines.notifyValue) != 0);
}

void QueueNotification(ValueAccess& access, const PartConfig& config, const TouchLines& lines) {
    if (lines.notify == kNoLine || config.Number(lines.notify) != 1) return;
    AddressGroup group = ReadAddressGroup(config, lines.notifyGroup);
    // The queued write takes the address in parts, so only the index is resolved here.
    std::int32_t index = access.ResolveIndex(group.registerName, group.addressText, group.link);
    access.QueueBit(group.link, group.station, group.registerName, index,
                    config.Number(lines.notifyValue) != 0);
}

}  // namespace sim
