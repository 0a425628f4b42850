#pragma once
// The notification bit of a touch: a bit in panel memory that tells the PLC a part was operated, and its
// PLC half, queued online.

#include "simulator/memory/value_access.h"
#include "simulator/parts/common/condition_lines.h"

namespace sim {

// Writes the notification bit into panel memory when `lines` says the type notifies and the part's
// notify line is 1. Memory only: the PLC half is QueueNotification.
void WriteNotification(ValueAccess& access, const PartConfig& config, const TouchLines& lines);
// Online only: the notification bit as one PLC bit write.
void QueueNotification(ValueAccess& access, const PartConfig& config, const TouchLines& lines);

}  // namespace sim
