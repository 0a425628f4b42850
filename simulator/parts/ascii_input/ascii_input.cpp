// Character input (type 13), operating side: a touch opens the ASCII keyboard and writes the accepted
// text into the part's words in its byte order. Its display side is the character display's.

#include <algorithm>
#include <cstring>

#include "simulator/parts/ascii_input/lines.h"
#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/common/text_display.h"
#include "simulator/parts/common/value_entry.h"
#include "simulator/parts/ascii_input/handlers.h"

namespace sim {
namespace {

using Lines = AsciiInputLines;

// Online: the text's words as one PLC write.
void QueueText(ValueAccess& access, const WriteTarget& target, const std::vector<std::uint8_t>& bytes) {
    WriteRequest request;
    if (!request.SetArea(target.plc.registerName)) return;
    request.address = target.address.index;
    request.station = target.plc.station;
    request.plcNumber = target.plc.link;
    request.count = static_cast<std::int32_t>(bytes.size() / 2);
    std::memcpy(request.data.data(), bytes.data(), std::min(bytes.size(), request.data.size()));
    access.Queue().Append(request);
}

}  // namespace

void ReadAsciiInput(RegisterReads& reads) {
    reads.CopyText(Lines::kWriteGroup, Lines::kMaxLength, kScratchText);
    // The monitor address, when configured, is what the part shows.
    if (reads.Line(Lines::kMonitorFlag) == 1 && reads.Line(Lines::kMonitorOther) == 1)
        reads.CopyText(Lines::kMonitorGroup, Lines::kMaxLength, kScratchText);
    reads.Run({{kButtonTouchLines.interlockGroup, RegisterReads::kBitRead, kScratchControlA},
               {kButtonTouchLines.notifyGroup, RegisterReads::kBitRead, kScratchControlB}});
}

void PressAsciiInput(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    EntryState& entry = panel.Entry();
    // The request holds the text in whole words: the longest text is what fits there.
    entry.AsciiEntryLength =
        std::clamp(lines.Number(Lines::kMaxLength), 0, static_cast<int>(WriteRequest::kDataBytes / 2 * 2));
    const WriteTarget target = ResolveWrite(panel.Access(), lines, Lines::kWriteGroup);
    const char byteOrder = lines.Text(Lines::kByteOrder) == "1" ? '1' : '0';

    if (panel.EnterText()) {
        // The text is the part's station's: the timers may have selected another station's value of a
        // shared register while the keyboard was open.
        if (target.address.memoryArea)
            panel.Access().SelectStation(target.plc.link, target.plc.station, *target.address.memoryArea,
                                         target.address.index, (entry.AsciiEntryLength + 1) / 2);
        std::vector<std::uint8_t> bytes =
            WriteTextValue(panel.Access(), target.address.memoryArea, target.address.index,
                           entry.AsciiEntryText, byteOrder, entry.AsciiEntryLength);
        if (panel.Online()) QueueText(panel.Access(), target, bytes);
    }
    QueueNotification(panel.Access(), lines, kButtonTouchLines);
}

// The entry's display side: the text of its write register, or of its monitor register.
void RefreshAsciiInput(DisplayContext& context, engine::DrawObject& part) {
    constexpr TextLines kLines{.length = AsciiInputLines::kMaxLength,
                               .byteOrder = AsciiInputLines::kByteOrder,
                               .monitor = AsciiInputLines::kMonitorFlag};
    RefreshTextPart(context, part, kLines);
}

}  // namespace sim
