// Combination key (type 78): a list of up to eight actions run in order — bit writes, a screen jump,
// a constant written to a word and values entered on the numeric keyboard. The entries are asked
// first, so that a cancelled entry leaves every register as it was.

#include <algorithm>
#include <optional>
#include <string>

#include "simulator/memory/data_format.h"
#include "simulator/parts/combination_key/combination_key_state.h"
#include "simulator/parts/combination_key/handlers.h"
#include "simulator/parts/combination_key/lines.h"
#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/common/value_entry.h"

namespace sim {
namespace {

using Lines = CombinationKeyLines;

int TypeOf(const PartConfig& lines, int k) {
    return lines.Number(Lines::kActionType + Lines::kActionStride * k);
}
int GroupOf(int k) {
    return Lines::kActionGroup + Lines::kActionGroupStride * k;
}
int ValueLine(int k) {
    return Lines::kActionValue + Lines::kActionStride * k;
}
int ModeLine(int k) {
    return Lines::kActionMode + Lines::kActionStride * k;
}

// Asks for the value of user input action k and writes it; false when the entry was cancelled.
bool UserInput(Operator& panel, const PartConfig& lines, int k) {
    NumericEntry& entry = panel.Entry().numeric;
    const int dataType = lines.Number(ModeLine(k));
    const DataTypeLimits limits = LimitsOf(dataType);
    entry.lowerLimit = limits.lower;
    entry.upperLimit = limits.upper;
    entry.dataType = dataType;
    entry.fractionDigits = 0;
    entry.active = 1;
    const WriteTarget target = ResolveWrite(panel.Access(), lines, GroupOf(k));
    const bool accepted = panel.EnterNumber();
    if (accepted)
        WriteNumber(panel.Access(), target,
                    dataType == CodeOf(DataFormat::Float32)
                        ? entry.result
                        : static_cast<double>(IntegerOfEntry(entry.result, 0, dataType)),
                    dataType);
    entry.active = 0;
    return accepted;
}

// The value action k's bit holds now; nothing when it lies in no bit area of the panel memory.
std::optional<bool> ActionBit(Operator& panel, const PartConfig& lines, int k) {
    const RegisterAddress address = panel.Access().Resolve(ReadAddressGroup(lines, GroupOf(k)));
    if (!address.memoryArea || Info(*address.memoryArea).kind != AreaKind::Bit) return std::nullopt;
    const auto bit = panel.Access().Memory().ReadBit(*address.memoryArea, address.index);
    if (!bit) return std::nullopt;
    return bit.value != 0;
}

void WriteActionBit(Operator& panel, const PartConfig& lines, int k, bool value) {
    ValueAccess& access = panel.Access();
    const AddressGroup group = ReadAddressGroup(lines, GroupOf(k));
    const RegisterAddress address = access.Resolve(group);
    access.WriteBit(address, value, {group.registerName, address.index, group.station, group.link});
}

// The constant of a set data action, as the word switch writes its constant.
double Constant(const PartConfig& lines, int k, int dataType) {
    if (dataType == CodeOf(DataFormat::Float32)) return Fraction(lines.Text(ValueLine(k)));
    if (IsBcd(dataType)) return static_cast<double>(EncodeBcd(lines.Number(ValueLine(k))));
    return lines.Number(ValueLine(k));
}

// The second pass from action `first` on. A screen jump that opens a popup window leaves the actions
// after it to run once the popup has closed.
void RunActions(Operator& panel, const PartConfig& lines, int first, int count) {
    for (int k = first; k < count; ++k) {
        switch (TypeOf(lines, k)) {
            case Lines::kSetBit:
            case Lines::kResetBit:
                WriteActionBit(panel, lines, k, TypeOf(lines, k) == Lines::kSetBit);
                break;
            case Lines::kInvertBit: {
                // The action flips its own bit; the slot's shared state is flipped only for a bit
                // that has no place in memory (a run without the slot shares nothing).
                CombinationKeyState* shared =
                    panel.RunState().Find<CombinationKeyState>(PartType::CombinationKey);
                int unshared = 0;
                int& state = shared ? shared->invert[static_cast<std::size_t>(k)] : unshared;
                const std::optional<bool> current = ActionBit(panel, lines, k);
                state = current ? (*current ? 0 : 1) : (state == 0 ? 1 : 0);
                WriteActionBit(panel, lines, k, state != 0);
                break;
            }
            case Lines::kScreenJump:
                if (panel.JumpToScreen(lines.Number(ModeLine(k)), lines.Number(ValueLine(k))) &&
                    k + 1 < count) {
                    panel.AfterPopupCloses([lines, k, count](Operator& later) {
                        RunActions(later, lines, k + 1, count);
                        later.ClearSelection();
                    });
                    return;
                }
                break;
            case Lines::kSetData: {
                const int dataType = lines.Number(ModeLine(k));
                WriteNumber(panel.Access(), ResolveWrite(panel.Access(), lines, GroupOf(k)),
                            Constant(lines, k, dataType), dataType);
                break;
            }
            default:
                break;  // user inputs ran in the first pass
        }
    }
}

}  // namespace

void ReadCombinationKey(RegisterReads& reads) {
    reads.Run({{CombinationKeyLines::kControlGroup, RegisterReads::kBitRead, kScratchControlA}});
}

void PressCombinationKey(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    // The invert states have one slot per action: a longer list is cut to eight.
    const int count = std::clamp(lines.Number(Lines::kActionCount), 0, Lines::kMaxActions);
    // First pass: every entry is asked before anything is written; the first cancelled entry ends the
    // touch, and no further entry is asked.
    for (int k = 0; k < count; ++k)
        if (TypeOf(lines, k) == Lines::kUserInput && !UserInput(panel, lines, k)) {
            panel.ClearSelection();
            return;
        }
    RunActions(panel, lines, 0, count);
    panel.ClearSelection();
}

// The registers of its set data and user input actions, each in the data format of its mode line.
void CombinationKeyWrites(const PartConfig& lines, RegisterWrites& writes) {
    const int count = std::clamp(lines.Number(Lines::kActionCount), 0, Lines::kMaxActions);
    for (int k = 0; k < count; ++k)
        if (TypeOf(lines, k) == Lines::kSetData || TypeOf(lines, k) == Lines::kUserInput)
            writes.Write(GroupOf(k), lines.Number(ModeLine(k)));
}

// Its screen jumps: only the jump to a numbered screen names a target.
void CombinationKeyJumps(const PartConfig& lines, ScreenJumps& jumps) {
    const int count = std::clamp(lines.Number(Lines::kActionCount), 0, Lines::kMaxActions);
    for (int k = 0; k < count; ++k)
        if (TypeOf(lines, k) == Lines::kScreenJump && lines.Number(ModeLine(k)) == Lines::kJumpToTarget)
            jumps.Jump(ValueLine(k), lines.Number(ValueLine(k)),
                       "action " + std::to_string(k + 1) + " jumps to");
}

}  // namespace sim
