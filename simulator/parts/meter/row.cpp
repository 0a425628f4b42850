// The meter's row: a popup window draws the plain line needle; each window keeps the needles its
// meters drew.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/meter/handlers.h"
#include "simulator/parts/meter/lines.h"
#include "simulator/parts/meter/meter_state.h"

namespace sim {

const PartTypeRow rows::Meter{.type = PartType::Meter,
                              .lineCount = MeterLines::kLineCount,
                              .reads = ReadMeter,
                              .refresh = RefreshMeter,
                              .popupRefresh = RefreshMeterPopup,
                              .popup = PopupRule::PlainNeedle,
                              .windowState = NewState<MeterState>};

}  // namespace sim
