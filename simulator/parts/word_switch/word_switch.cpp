// Word switch (type 2): a touch sets a constant, adds or subtracts a step, or opens the numeric keyboard
// for a value or a password, and writes the result to its word.

#include <algorithm>
#include <cmath>

#include "simulator/memory/data_format.h"
#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/word_switch/handlers.h"
#include "simulator/parts/word_switch/lines.h"

namespace sim {
namespace {

using Lines = WordSwitchLines;

// The word switch notifies on the buttons' lines, but itself: only when it wrote.
void Notify(ValueAccess& access, const PartConfig& lines) {
    WriteNotification(access, lines, kButtonTouchLines);
}

// A limit or constant line: a decimal fraction for floats, an integer otherwise.
double LimitLine(const PartConfig& lines, int line, int dataType) {
    return dataType == CodeOf(DataFormat::Float32) ? Fraction(lines.Text(line)) : lines.Number(line);
}

double Constant(const PartConfig& lines, int dataType) {
    if (dataType == CodeOf(DataFormat::Float32)) return Fraction(lines.Text(Lines::kConstant));
    if (IsBcd(dataType)) return EncodeBcd(lines.Number(Lines::kConstant));
    return lines.Number(Lines::kConstant);
}

void EnterValue(Operator& panel, const PartConfig& lines, const WriteTarget& target, int dataType,
                bool password) {
    NumericEntry& entry = panel.Entry().numeric;
    entry.dataType = dataType;
    entry.lowerLimit = LimitLine(lines, Lines::kMinimum, dataType);
    entry.upperLimit = LimitLine(lines, Lines::kMaximum, dataType);
    entry.fractionDigits = password ? 0 : lines.Number(Lines::kFractionDigits);
    entry.active = 1;
    if (panel.EnterNumber()) {
        Notify(panel.Access(), lines);
        panel.Entry().EntryAccepted = 0;
        const double v = entry.result;
        WriteNumber(panel.Access(), target,
                    dataType == CodeOf(DataFormat::Float32)
                        ? v
                        : static_cast<double>(IntegerOfEntry(v, entry.fractionDigits, dataType)),
                    dataType);
    }
    entry.active = 0;
}

// Adds or subtracts the step, clamped to the maximum or the minimum.
void Step(Operator& panel, const PartConfig& lines, const WriteTarget& target, int dataType, bool add) {
    std::uint8_t bytes[4] = {};
    panel.Access().Memory().CopyOut(Area::ValueScratch, kScratchValue, std::span<std::uint8_t>(bytes, 4));
    const double current = DecodeValue(dataType, bytes);
    const double step = LimitLine(lines, Lines::kConstant, dataType);
    double n = add ? std::min(current + step, LimitLine(lines, Lines::kMaximum, dataType))
                   : std::max(current - step, LimitLine(lines, Lines::kMinimum, dataType));
    if (dataType != CodeOf(DataFormat::Float32)) n = std::trunc(n);
    if (IsBcd(dataType)) n = EncodeBcd(static_cast<std::int64_t>(n));
    WriteNumber(panel.Access(), target, n, dataType);
    Notify(panel.Access(), lines);
}

}  // namespace

void ReadWordSwitch(RegisterReads& reads) {
    reads.Run({{Lines::kWriteGroup, Lines::kDataType, kScratchValue},
               {kButtonTouchLines.interlockGroup, RegisterReads::kBitRead, kScratchControlA},
               {kButtonTouchLines.notifyGroup, RegisterReads::kBitRead, kScratchControlB}});
}

void PressWordSwitch(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    const WriteTarget target = ResolveWrite(panel.Access(), lines, Lines::kWriteGroup);
    const int dataType = lines.Number(Lines::kDataType);
    panel.Entry().numeric.dataType = dataType;
    switch (lines.Number(Lines::kFunction)) {
        case Lines::kSetConstant:
            WriteNumber(panel.Access(), target, Constant(lines, dataType), dataType);
            Notify(panel.Access(), lines);
            break;
        case Lines::kEnterValue:
            EnterValue(panel, lines, target, dataType, false);
            break;
        case Lines::kEnterPassword:
            EnterValue(panel, lines, target, dataType, true);
            break;
        case Lines::kAdd:
            Step(panel, lines, target, dataType, true);
            break;
        case Lines::kSubtract:
            Step(panel, lines, target, dataType, false);
            break;
        default:
            break;
    }
    QueueNotification(panel.Access(), lines, kButtonTouchLines);
}

// The register a press writes, in the data format of its lines.
void WordSwitchWrites(const PartConfig& lines, RegisterWrites& writes) {
    writes.Write(WordSwitchLines::kWriteGroup, lines.Number(WordSwitchLines::kDataType));
}

}  // namespace sim
