// Multistate switch (type 6): every touch enters a state number on the numeric keyboard and writes it to
// the switch's word; the switch shows its state as the multistate lamp does.

#include <cmath>

#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/multistate_pictures.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/multistate_switch/handlers.h"
#include "simulator/parts/multistate_switch/lines.h"

namespace sim {

void PressMultistateSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines) {
    using Lines = MultistateSwitchLines;
    NumericEntry& entry = panel.Entry().numeric;
    // The switch's function setting is not read: every touch enters a number.
    const int wordSize = lines.Number(Lines::kWordSize);
    if (wordSize == Lines::kWord16) {
        entry.lowerLimit = 0;
        entry.upperLimit = 65535;
    } else if (wordSize == Lines::kWord32) {
        entry.lowerLimit = 0;
        entry.upperLimit = 99999999;
    }
    // A switch with N state pictures has states 0 .. N-1 only: a larger number would show the last
    // picture while the word holds something the switch does not offer.
    if (const int states = lines.Number(Lines::kStateCount); states > 0 && states - 1 < entry.upperLimit)
        entry.upperLimit = states - 1;
    entry.dataType = wordSize;
    entry.active = 1;
    entry.fractionDigits = 0;
    const WriteTarget target = ResolveWrite(panel.Access(), lines, Lines::kWriteGroup);
    if (panel.EnterNumber())
        panel.Access().WriteValue(target.address, static_cast<std::int64_t>(std::trunc(entry.result)),
                                  wordSize, &target.plc);
    QueueNotification(panel.Access(), lines, Lines::kTouch);
    entry.active = 0;
    RefreshMultistate(panel.Display(), part);
    panel.ClearSelection();
}

void ReadMultistateSwitch(RegisterReads& reads) {
    using Switch = MultistateSwitchLines;
    reads.Run({{Switch::kStateGroup, Switch::kWordSize, kScratchValue},
               {Switch::kWriteGroup, Switch::kWordSize, kScratchSwitchWord},
               {Switch::kTouch.interlockGroup, RegisterReads::kBitRead, kScratchControlA},
               {Switch::kTouch.notifyGroup, RegisterReads::kBitRead, kScratchControlB}});
}

// The register a press writes: the word size code is the data format it writes, 16-bit unsigned or
// 32-bit.
void MultistateSwitchWrites(const PartConfig& lines, RegisterWrites& writes) {
    writes.Write(MultistateSwitchLines::kWriteGroup, lines.Number(MultistateSwitchLines::kWordSize));
}

}  // namespace sim
