// Bit switch (type 1), operating side: one touch sets, resets, inverts or holds a bit of panel or PLC
// memory; the left-button release ends a momentary hold.

#include <utility>

#include "simulator/parts/bit_switch/bit_switch_state.h"
#include "simulator/parts/bit_switch/handlers.h"
#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/operator.h"

namespace sim {
namespace {

using Lines = BitSwitchLines;

// The momentary hold a press leaves for its release.
MomentaryHold HoldOf(const AddressGroup& write, const RegisterAddress& written, std::int32_t monitorIndex,
                     std::optional<Area> monitorArea, int identical, int monitorFlag) {
    MomentaryHold hold;
    hold.pending = true;
    hold.writeIndex = written.index;
    hold.monitorIndex = monitorIndex;
    hold.writeArea = written.memoryArea;
    hold.monitorArea = monitorArea;
    hold.writeRegister = write.registerName;
    hold.identical = identical;
    hold.monitorFlag = monitorFlag;
    return hold;
}

// The value the bit holds now, when it lies in a bit area of the panel memory.
std::optional<bool> CurrentBit(const PanelMemory& memory, std::optional<Area> area, std::int32_t index) {
    if (!area || Info(*area).kind != AreaKind::Bit) return std::nullopt;
    const auto bit = memory.ReadBit(*area, index);
    if (!bit) return std::nullopt;
    return bit.value != 0;
}

// The switch state a press of `function` leaves; a momentary press also leaves its hold. An invert
// switch flips the bit it writes, so a toggle always toggles whatever other switches did before; only
// a bit with no place in memory falls back to flipping the shared state.
void ApplyFunction(BitSwitchState& state, int function, std::optional<bool> current) {
    switch (function) {
        case Lines::kSetOn:
        case Lines::kMomentary:
            state.SwitchState = 1;
            break;
        case Lines::kSetOff:
            state.SwitchState = 0;
            break;
        case Lines::kInvert:
            if (current)
                state.SwitchState = *current ? 0 : 1;
            else
                state.SwitchState = state.SwitchState == 0 ? 1 : 0;
            break;
        default:
            break;  // an unknown function writes the switch state as it is
    }
    if (function != Lines::kMomentary && function >= Lines::kSetOn && function <= Lines::kInvert)
        state.hold.pending = false;
}

// Redraws the part at once through its own refresh handler, as the next tick would.
void Redraw(Operator& panel, engine::DrawObject& part) {
    RefreshBitSwitch(panel.Display(), part);
}

}  // namespace

void ReadBitSwitch(RegisterReads& reads) {
    reads.Run({{Lines::kWriteGroup, RegisterReads::kBitRead, kScratchTouchBit}});
    if (reads.Line(Lines::kMonitorFlag) == 1)
        reads.One(reads.Line(Lines::kMonitorIsWrite) == 1 ? Lines::kWriteGroup : Lines::kMonitorGroup,
                  DataFormat::Bit, kScratchValue);
    reads.Run({{kButtonTouchLines.interlockGroup, RegisterReads::kBitRead, kScratchControlA},
               {kButtonTouchLines.notifyGroup, RegisterReads::kBitRead, kScratchControlB}});
}

void PressBitSwitch(Operator& panel, engine::DrawObject& part, const PartConfig& lines) {
    BitSwitchState* shared = panel.RunState().Find<BitSwitchState>(PartType::BitSwitch);
    if (!shared) return;
    BitSwitchState& state = *shared;
    ValueAccess& access = panel.Access();

    AddressGroup write = ReadAddressGroup(lines, Lines::kWriteGroup);
    AddressGroup monitor = ReadAddressGroup(lines, Lines::kMonitorGroup);
    int monitorFlag = lines.Number(Lines::kMonitorFlag), identical = lines.Number(Lines::kMonitorIsWrite);
    RegisterAddress written = access.Resolve(write);
    std::int32_t monitorIndex = 0;
    const std::optional<Area> monitorArea =
        AreaFromName(access.ResolveArea(monitor.registerName, monitor.link));
    if (monitorFlag == 1)
        monitorIndex = identical == 1
                           ? written.index
                           : access.ResolveIndex(monitor.registerName, monitor.addressText, monitor.link);

    const int function = lines.Number(Lines::kFunction);
    ApplyFunction(state, function, CurrentBit(access.Memory(), written.memoryArea, written.index));
    if (function == Lines::kMomentary)
        state.hold = HoldOf(write, written, monitorIndex, monitorArea, identical, monitorFlag);
    bool value = state.SwitchState != 0;
    access.WriteBit(written.memoryArea, written.index, value);
    if (monitorFlag == 1 && identical == 1) access.WriteBit(monitorArea, monitorIndex, value);

    // Only a pending release needs the part again; the panel releases it before its page goes away.
    state.hold.part = state.hold.pending ? &part : nullptr;
    Redraw(panel, part);

    if (panel.Online()) {
        // Press and release both name the register as configured: the PLC driver knows its own names.
        access.QueueBit(write.link, write.station, write.registerName, written.index, value);
        state.hold.device = write.link;
        state.hold.station = write.station;
        QueueNotification(access, lines, kButtonTouchLines);
    }
}

void ReleaseBitSwitch(Operator& panel) {
    BitSwitchState* shared = panel.RunState().Find<BitSwitchState>(PartType::BitSwitch);
    if (!shared) return;
    BitSwitchState& state = *shared;
    MomentaryHold& hold = state.hold;
    if (!hold.pending) return;
    hold.pending = false;
    state.SwitchState = 0;
    ValueAccess& access = panel.Access();
    access.WriteBit(hold.writeArea, hold.writeIndex, false);
    // The monitor bit is written only where the press wrote it: a switch without a monitor address has
    // no monitor index, and 0 there would be a bit the switch does not name.
    if (hold.monitorFlag == 1 && hold.identical == 1)
        access.WriteBit(hold.monitorArea, hold.monitorIndex, false);
    if (panel.Online())
        access.QueueBit(hold.device, hold.station, hold.writeRegister, hold.writeIndex, false);
    engine::DrawObject* part = std::exchange(hold.part, nullptr);
    if (part) Redraw(panel, *part);
}

}  // namespace sim
