// The bit lamp's row: it blinks only the picture its state shows, picture 0 while OFF, picture 1 while ON.

#include "simulator/parts/bit_lamp/bit_lamp_state.h"
#include "simulator/parts/bit_lamp/handlers.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

constexpr BlinkRow kBlink[] = {
    {BitLampLines::kOffBlink, BlinkFlag::A, 0, 0, BitLampLines::kOffColour, BitLampLines::kOffSecondColour},
    {BitLampLines::kOnBlink, BlinkFlag::B, 1, 1, BitLampLines::kOnColour, BitLampLines::kOnSecondColour},
};

}  // namespace

const PartTypeRow rows::BitLamp{.type = PartType::BitLamp,
                                .lineCount = BitLampLines::kLineCount,
                                .reads = ReadBitLamp,
                                .refresh = RefreshBitLamp,
                                .blink = kBlink,
                                .prepare = PrepareBitLamp,
                                .runState = NewState<BitLampState>};

}  // namespace sim
