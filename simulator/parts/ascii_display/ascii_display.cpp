// Character display (type 17): a run of register bytes shown as text (common/text_display).

#include "simulator/parts/ascii_display/handlers.h"
#include "simulator/parts/ascii_display/lines.h"
#include "simulator/parts/common/evaluate_part.h"
#include "simulator/parts/common/text_display.h"

namespace sim {

namespace {

constexpr TextLines kLines{
    .length = AsciiDisplayLines::kLength, .byteOrder = AsciiDisplayLines::kByteOrder, .monitor = kNoLine};

}  // namespace

void ReadAsciiDisplay(RegisterReads& reads) {
    reads.CopyText(AsciiDisplayLines::kValueGroup, AsciiDisplayLines::kLength, kScratchText);
}

void RefreshAsciiDisplay(DisplayContext& context, engine::DrawObject& part) {
    RefreshTextPart(context, part, kLines);
}

}  // namespace sim
