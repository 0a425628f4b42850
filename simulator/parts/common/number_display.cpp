/*
 * Holds helpers shared by numeric parts. Settings come from the line numbers a type supplies, and
 * value bytes move in and out of ValueScratch at a given offset. The number text goes to picture
 * 0's text cell.
 */
#include "simulator/parts/common/number_display.h"

#include "simulator/parts/common/handler_steps.h"

namespace sim {

NumberSettings ReadNumberSettings(const PartConfig& config, const NumberLines& at) {
    // Scaling is on only when its line is exactly 1. Gain and offset are parsed from decimal text
    // and become 0 when no number leads them.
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

void ClearScratch(DisplayContext& context, std::int32_t offset) {
    const std::array<std::uint8_t, 4> zero{};
    context.access.Memory().CopyIn(Area::ValueScratch, offset, zero);
}

void ShowNumberText(engine::DrawObject& part, const std::string& text) {
    part.SetProperty("SHAPE0.txt1.text", text);
    ShowPicture(part, 0, true);
    ShowPicture(part, 1, false);
}

// Picture 0 holds the text cell, so hiding it also hides the text.
void HideNumberText(engine::DrawObject& part) {
    ShowPicture(part, 0, false);
    ShowPicture(part, 1, false);
}

}  // namespace sim
