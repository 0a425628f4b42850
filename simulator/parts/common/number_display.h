#pragma once
// The steps the numeric display (type 16) and the numeric entry (type 12) share to show a number: the
// lines they read it by, the scratch bytes it comes from, and the text cell it goes to.

#include <array>
#include <cstdint>
#include <string>

#include "simulator/parts/common/display_context.h"
#include "simulator/parts/common/number_text.h"

namespace sim {

// The configuration lines a type reads its number settings from.
struct NumberLines {
    int dataType, displayType, totalDigits, fractionDigits, scaling, gain, offset, padding;
};

NumberSettings ReadNumberSettings(const PartConfig& config, const NumberLines& at);

// The four ValueScratch bytes from `offset`.
std::array<std::uint8_t, 4> ScratchBytes(DisplayContext& context, std::int32_t offset);
// Zeroes the ValueScratch bytes offset .. offset + 3, so that a register that reads nothing shows 0
// rather than what another part left there.
void ClearScratch(DisplayContext& context, std::int32_t offset);

// "SHAPE0.txt1" shows `text`, picture 0 shown and picture 1 hidden; or both pictures hidden.
void ShowNumberText(engine::DrawObject& part, const std::string& text);
void HideNumberText(engine::DrawObject& part);

}  // namespace sim
