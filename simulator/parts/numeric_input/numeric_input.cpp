// Numeric input (type 12), operating side: a touch opens the numeric keyboard with the part's limits and
// writes the accepted value, with its scaling undone, in the part's data type.

#include <algorithm>
#include <cmath>
#include <utility>

#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/number_display.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/part_row.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/numeric_input/handlers.h"
#include "simulator/parts/numeric_input/lines.h"

namespace sim {
namespace {

using Lines = NumericInputLines;
constexpr int kFloat = CodeOf(DataFormat::Float32);

struct Scaling {
    bool on = false;
    double gain = 1, offset = 0;
};

Scaling ScalingOf(const PartConfig& lines) {
    Scaling s{lines.Number(Lines::kScaling) == 1, Fraction(lines.Text(Lines::kGain)),
              Fraction(lines.Text(Lines::kOffset))};
    if (s.on && s.gain == 0) s.on = false;  // a gain of 0 could not be undone on the way back
    return s;
}

// Hexadecimal and octal displays of the unsigned types show no fraction.
int FractionDigitsOf(const PartConfig& lines, int dataType) {
    const int display = lines.Number(Lines::kDisplayType);
    const bool unsignedType =
        dataType == CodeOf(DataFormat::Unsigned16) || dataType == CodeOf(DataFormat::Integer32);
    return unsignedType && (display == 1 || display == 2) ? 0 : lines.Number(Lines::kFractionDigits);
}

// The raw limits the keyboard offers: from registers, from the lines, or the data type's own.
void SetLimits(Operator& panel, const PartConfig& lines, NumericEntry& entry, int dataType) {
    const int rangeCheck = lines.Number(Lines::kRangeCheck);
    if (rangeCheck == 1 && lines.Number(Lines::kLimitsFromRegisters) == 1) {
        entry.lowerLimit = panel.Access().Memory().ScratchValue(kScratchLowerLimit, dataType);
        entry.upperLimit = panel.Access().Memory().ScratchValue(kScratchUpperLimit, dataType);
    } else if (rangeCheck == 1) {
        entry.lowerLimit = Fraction(lines.Text(Lines::kLowerLimit));
        entry.upperLimit = Fraction(lines.Text(Lines::kUpperLimit));
    } else if (rangeCheck == 0) {
        entry.lowerLimit = LimitsOf(dataType).lower;
        entry.upperLimit = LimitsOf(dataType).upper;
    }
}

// The keyboard takes shown values: raw x gain + offset, in the same units of 10^-d as the raw.
void ScaleLimits(NumericEntry& entry, const Scaling& scaling, int dataType, int d) {
    if (!scaling.on) return;
    const double shownOffset = dataType == kFloat ? scaling.offset : scaling.offset * Pow10(d);
    entry.lowerLimit = entry.lowerLimit * scaling.gain + shownOffset;
    entry.upperLimit = entry.upperLimit * scaling.gain + shownOffset;
    if (scaling.gain < 0) std::swap(entry.lowerLimit, entry.upperLimit);
}

// The value written for an entered v: the raw value the display shows as v.
double RawOf(double v, const Scaling& scaling, int dataType, int d) {
    if (dataType == kFloat) return scaling.on ? (v - scaling.offset) / scaling.gain : v;
    // raw / 10^d x gain + offset = v
    double r = static_cast<double>(std::llround(v * Pow10(d)));
    if (scaling.on) r = std::trunc((r - scaling.offset * Pow10(d)) / scaling.gain);
    const auto raw = static_cast<std::int64_t>(r);
    return static_cast<double>(IsBcd(dataType) ? EncodeBcd(raw) : raw);
}

}  // namespace

void ReadNumericInput(RegisterReads& reads) {
    reads.Run({{Lines::kWriteGroup, Lines::kDataType, kScratchInputValue}});
    if (reads.Line(Lines::kMonitorFlag) == 1)
        reads.Run({{Lines::kMonitorGroup, Lines::kDataType, kScratchValue}});
    reads.Run({{Lines::kLowerGroup, Lines::kDataType, kScratchLowerLimit},
               {Lines::kUpperGroup, Lines::kDataType, kScratchUpperLimit},
               {Lines::kTouch.interlockGroup, RegisterReads::kBitRead, kScratchControlA},
               {Lines::kTouch.notifyGroup, RegisterReads::kBitRead, kScratchControlB}});
}

void PressNumericInput(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    NumericEntry& entry = panel.Entry().numeric;
    const int dataType = lines.Number(Lines::kDataType);
    const Scaling scaling = ScalingOf(lines);
    const int d = FractionDigitsOf(lines, dataType);
    SetLimits(panel, lines, entry, dataType);
    ScaleLimits(entry, scaling, dataType, d);
    entry.dataType = dataType;
    entry.active = 1;
    entry.fractionDigits = d;
    const WriteTarget target = ResolveWrite(panel.Access(), lines, Lines::kWriteGroup);

    if (panel.EnterNumber())
        WriteNumber(panel.Access(), target, RawOf(entry.result, scaling, dataType, d), dataType);
    QueueNotification(panel.Access(), lines, Lines::kTouch);
    entry.active = 0;
}

// The entry's display side: the number it writes, or its monitor register, without range colours.
void RefreshNumericInput(DisplayContext& context, engine::DrawObject& part) {
    constexpr NumberLines kLines{.dataType = Lines::kDataType,
                                 .displayType = Lines::kDisplayType,
                                 .totalDigits = Lines::kTotalDigits,
                                 .fractionDigits = Lines::kFractionDigits,
                                 .scaling = Lines::kScaling,
                                 .gain = Lines::kGain,
                                 .offset = Lines::kOffset,
                                 .padding = Lines::kPadding};

    LoadPart(context, part);
    ClearScratch(context, kScratchInputValue);
    EvaluateValue(context, CodeOf(PartType::NumericInput));
    if (!IsShown(context)) return HideNumberText(part);

    const PartConfig& config = context.current.config;
    const std::int32_t source = config.Number(Lines::kMonitorFlag) == 1 ? kScratchValue : kScratchInputValue;
    const ShownNumber number = ShowNumber(ScratchBytes(context, source), ReadNumberSettings(config, kLines));
    ShowNumberText(part, number.text);
}

// The register an accepted entry writes, in the data format of its lines.
void NumericInputWrites(const PartConfig& lines, RegisterWrites& writes) {
    writes.Write(NumericInputLines::kWriteGroup, lines.Number(NumericInputLines::kDataType));
}

}  // namespace sim
