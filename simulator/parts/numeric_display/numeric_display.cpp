// Numeric display (type 16): the register value as a number with scaling, decimal point and padding
// (common/number_display), coloured by value range.

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/number_display.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/parts/numeric_display/lines.h"
#include "simulator/parts/numeric_display/handlers.h"

namespace sim {

namespace {

constexpr int kNumericDisplay = CodeOf(PartType::NumericDisplay);
using Display = NumericDisplayLines;

constexpr NumberLines kDisplayLines{.dataType = Display::kDataType,
                                    .displayType = Display::kDisplayType,
                                    .totalDigits = Display::kTotalDigits,
                                    .fractionDigits = Display::kFractionDigits,
                                    .scaling = Display::kScaling,
                                    .gain = Display::kGain,
                                    .offset = Display::kOffset,
                                    .padding = Display::kPadding};
// Range colours of the numeric display: text and background lines by range.
struct Colours {
    int textLine, backLine;
};
constexpr Colours kAtOrAboveHigh{Display::kHighText, Display::kHighBack},
    kAtOrBelowLow{Display::kLowText, Display::kLowBack},
    kInBetween{Display::kNormalText, Display::kNormalBack};
constexpr std::int32_t kScratchLowLimit = kScratchLowerLimit, kScratchHighLimit = kScratchUpperLimit;

// A limit: the constant line (a decimal fraction for floats), or the register of the address group
// read with the part's data type.
double Limit(DisplayContext& context, int dataType, int constantLine, int group, std::int32_t offset) {
    const PartConfig& config = context.current.config;
    if (config.Number(Display::kLimitsFromRegisters) != 1)
        return dataType == CodeOf(DataFormat::Float32) ? ParseDecimal(config.Text(constantLine))
                                                       : config.Number(constantLine);
    ClearScratch(context, offset);
    context.access.ReadRegister(context.access.Resolve(ReadAddressGroup(config, group)), offset, dataType);
    return DecodeNumber(ScratchBytes(context, offset), dataType);
}

// The low test comes first, so it wins where the limits overlap.
void ShowRangeColours(DisplayContext& context, engine::DrawObject& part, int dataType, double value) {
    const PartConfig& config = context.current.config;
    if (config.Number(Display::kRangeOn) != 1) return;
    const double low = Limit(context, dataType, Display::kLowLimit, Display::kLowGroup, kScratchLowLimit);
    const double high = Limit(context, dataType, Display::kHighLimit, Display::kHighGroup, kScratchHighLimit);
    const Colours& colours = value <= low ? kAtOrBelowLow : value >= high ? kAtOrAboveHigh : kInBetween;
    part.SetProperty("SHAPE0.txt1.fontcolor", config.Number(colours.textLine));
    part.SetProperty("SHAPE0.rc2.backColor", config.Number(colours.backLine));
}

}  // namespace

void ReadNumericDisplay(RegisterReads& reads) {
    reads.Run({{Display::kValueGroup, Display::kDataType, kScratchValue}});
}

void RefreshNumericDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    EvaluateValue(context, kNumericDisplay);
    if (!IsShown(context)) return HideNumberText(part);

    const NumberSettings settings = ReadNumberSettings(context.current.config, kDisplayLines);
    const ShownNumber number = ShowNumber(ValueBytes(context), settings);
    ShowRangeColours(context, part, settings.dataType, number.value);
    ShowNumberText(part, number.text);
}

}  // namespace sim
