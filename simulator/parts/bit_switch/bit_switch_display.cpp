// Bit switch (type 1), display side: picture 0 while the monitored bit is 0, picture 1 while it is 1
// and the switch monitors its bit.

#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/bit_switch/handlers.h"

namespace sim {

namespace {

using Lines = BitSwitchLines;
constexpr int kBitSwitch = CodeOf(PartType::BitSwitch);

}  // namespace

void RefreshBitSwitch(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    ListBlinkFlags(context, kBitSwitch, context.lists.RegisterPart(kBitSwitch, &part));

    EvaluateValue(context, kBitSwitch);
    if (!IsShown(context)) {
        ShowPicture(part, 0, false);
        ShowPicture(part, 1, false);
        return;
    }

    const std::uint8_t bit = ValueBytes(context)[0];
    if (bit == 1 && config.Number(Lines::kMonitorFlag) == 1) {
        ShowPicture(part, 1, true);
        ShowPicture(part, 0, false);
    } else if (bit == 0 || bit == 1) {
        ShowPicture(part, 0, true);
        ShowPicture(part, 1, false);
    }
    // Any other byte is no bit: the pictures stay as they are.
}

}  // namespace sim
