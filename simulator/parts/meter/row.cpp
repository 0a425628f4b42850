// The meter's row: a popup window draws the plain line needle.

#include "simulator/parts/common/part_row.h"
#include "simulator/parts/meter/handlers.h"
#include "simulator/parts/meter/lines.h"

namespace sim {

const PartTypeRow rows::Meter{.type = PartType::Meter,
                              .lineCount = MeterLines::kLineCount,
                              .reads = ReadMeter,
                              .refresh = RefreshMeter,
                              .popupRefresh = RefreshMeterPopup,
                              .popup = PopupRule::PlainNeedle};

}  // namespace sim
