// Numeric display (type 16) and the display side of the numeric entry (type 12): the register value as
// a number with scaling, decimal point and padding; the display also colours itself by value range.

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/parts/numeric_display/lines.h"
#include "simulator/parts/numeric_input/lines.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

namespace {

constexpr int kNumericDisplay = CodeOf(PartType::NumericDisplay);
constexpr int kNumericInput = CodeOf(PartType::NumericInput);
using Display = NumericDisplayLines;
using Input = NumericInputLines;

// The configuration lines a type reads its number settings from.
struct NumberLines {
    int dataType, displayType, totalDigits, fractionDigits, scaling, gain, offset, padding;
};
constexpr NumberLines kDisplayLines{.dataType = Display::kDataType,
                                    .displayType = Display::kDisplayType,
                                    .totalDigits = Display::kTotalDigits,
                                    .fractionDigits = Display::kFractionDigits,
                                    .scaling = Display::kScaling,
                                    .gain = Display::kGain,
                                    .offset = Display::kOffset,
                                    .padding = Display::kPadding};
constexpr NumberLines kInputLines{.dataType = Input::kDataType,
                                  .displayType = Input::kDisplayType,
                                  .totalDigits = Input::kTotalDigits,
                                  .fractionDigits = Input::kFractionDigits,
                                  .scaling = Input::kScaling,
                                  .gain = Input::kGain,
                                  .offset = Input::kOffset,
                                  .padding = Input::kPadding};

// Range colours of the numeric display: text and background lines by range.
struct Colours {
    int textLine, backLine;
};
constexpr Colours kAtOrAboveHigh{Display::kHighText, Display::kHighBack},
    kAtOrBelowLow{Display::kLowText, Display::kLowBack},
    kInBetween{Display::kNormalText, Display::kNormalBack};
constexpr std::int32_t kScratchLowLimit = kScratchLowerLimit, kScratchHighLimit = kScratchUpperLimit;

NumberSettings ReadSettings(const PartConfig& config, const NumberLines& at) {
    return {.dataType = config.Number(at.dataType),
            .displayType = config.Number(at.displayType),
            .totalDigits = config.Number(at.totalDigits),
            .fractionDigits = config.Number(at.fractionDigits),
            .scaling = config.Number(at.scaling) == 1,
            .gain = ParseDecimal(config.Text(at.gain)),
            .offset = ParseDecimal(config.Text(at.offset)),
            .padding = config.Number(at.padding)};
}

std::array<std::uint8_t, 4> ScratchBytes(DisplayContext& context, std::int32_t offset) {
    std::array<std::uint8_t, 4> bytes{};
    context.access.Memory().CopyOut(Area::ValueScratch, offset, bytes);
    return bytes;
}

// Zeroes the ValueScratch bytes offset .. offset + 3, so that a register that reads nothing shows 0
// rather than what another part left there.
void ClearScratch(DisplayContext& context, std::int32_t offset) {
    const std::array<std::uint8_t, 4> zero{};
    context.access.Memory().CopyIn(Area::ValueScratch, offset, zero);
}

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

void ShowText(engine::DrawObject& part, const std::string& text) {
    part.SetProperty("SHAPE0.txt1.text", text);
    ShowPicture(part, 0, true);
    ShowPicture(part, 1, false);
}

void HideText(engine::DrawObject& part) {
    ShowPicture(part, 0, false);
    ShowPicture(part, 1, false);
}

}  // namespace

void ReadNumericDisplay(RegisterReads& reads) {
    reads.Run({{Display::kValueGroup, Display::kDataType, kScratchValue}});
}

void RefreshNumericDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    EvaluateValue(context, kNumericDisplay);
    if (!IsShown(context)) return HideText(part);

    const NumberSettings settings = ReadSettings(context.current.config, kDisplayLines);
    const ShownNumber number = ShowNumber(ValueBytes(context), settings);
    ShowRangeColours(context, part, settings.dataType, number.value);
    ShowText(part, number.text);
}

void RefreshNumericInput(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    ClearScratch(context, kScratchInputValue);
    EvaluateValue(context, kNumericInput);
    if (!IsShown(context)) return HideText(part);

    const PartConfig& config = context.current.config;
    const std::int32_t source = config.Number(Input::kMonitorFlag) == 1 ? kScratchValue : kScratchInputValue;
    const ShownNumber number = ShowNumber(ScratchBytes(context, source), ReadSettings(config, kInputLines));
    ShowText(part, number.text);
}

}  // namespace sim
