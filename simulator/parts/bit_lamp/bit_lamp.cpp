// Bit lamp (type 14): picture 0 while the lamp is OFF, picture 1 while it is ON. The lamp state of each
// list entry is kept for the blink pass, which blinks only the picture the lamp shows.

#include "simulator/parts/bit_lamp/bit_lamp_state.h"
#include "simulator/parts/bit_lamp/handlers.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/part_preparation.h"

namespace sim {

namespace {

constexpr int kBitLamp = CodeOf(PartType::BitLamp);
using Lines = BitLampLines;

// The lamp state a hidden lamp leaves in its entry: it shows no picture, so none of them blinks.
constexpr std::int32_t kHiddenLampState = -1;

std::int32_t LampState(const PartConfig& config, const std::array<std::uint8_t, 4>& value) {
    // The shift count is taken modulo 32, as a negative or large bit number wraps on the panel.
    const unsigned shift = static_cast<std::uint32_t>(config.Number(Lines::kBitNumber)) & 31u;
    const std::uint32_t word = value[0] | (value[1] << 8);
    const std::uint32_t dword = word | (value[2] << 16) | (static_cast<std::uint32_t>(value[3]) << 24);
    switch (config.Number(Lines::kBitSource)) {
        case Lines::kBitItself:
            return static_cast<std::int8_t>(value[0]);
        case Lines::kBitOfWord:
            return static_cast<std::int32_t>((word >> shift) & 1u);
        case Lines::kBitOfDoubleWord:
            return static_cast<std::int32_t>((dword >> shift) & 1u);
        default:
            return 0;
    }
}

}  // namespace

// The bit itself, or the whole 16- or 32-bit word, so the lamp can pick any of its bits.
void ReadBitLamp(RegisterReads& reads) {
    switch (reads.Line(Lines::kBitSource)) {
        case Lines::kBitItself:
            return reads.One(Lines::kGroup, DataFormat::Bit, kScratchValue);
        case Lines::kBitOfWord:
            return reads.One(Lines::kGroup, DataFormat::Unsigned16, kScratchValue);
        case Lines::kBitOfDoubleWord:
            return reads.One(Lines::kGroup, DataFormat::Integer32, kScratchValue);
        default:
            return;  // an unknown source shows the lamp OFF
    }
}

void PrepareBitLamp(Preparation& preparation, engine::DrawObject& part) {
    if (BitLampState* state = preparation.run.Find<BitLampState>(PartType::BitLamp))
        state->reference = LinesOf(part).Number(Lines::kReference);
}

void RefreshBitLamp(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    EvaluateValue(context, kBitLamp);
    const bool shown = IsShown(context);

    const int entry = context.lists.RegisterPart(kBitLamp, &part);
    ListBlinkFlags(context, kBitLamp, entry);
    // Entry 0 (not listed) writes the unused element 0.
    std::int32_t& listedState = context.lists.List(kBitLamp).blink[static_cast<std::size_t>(entry)].state;

    if (!shown) {
        listedState = kHiddenLampState;
        ShowPicture(part, 0, false);
        ShowPicture(part, 1, false);
        return;
    }

    const std::int32_t state = LampState(config, ValueBytes(context));
    listedState = state;
    if (state == 0 || state == 1) {
        ShowPicture(part, state, true);
        ShowPicture(part, 1 - state, false);
    }
    // Any other state (a bit byte that is no bit) leaves the pictures as they are.
}

}  // namespace sim
