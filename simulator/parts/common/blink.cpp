// The blink pass: every blinking picture of the parts the last refresh tick listed swaps its background
// and text colours on each tick of the blink timer.

#include <algorithm>

#include "simulator/parts/common/handler_steps.h"

namespace sim {

namespace {

// The state a bit lamp's refresh left in its entry picks which row blinks, so two blinking lamps, one ON
// and one OFF, each blink their own shown picture. (A single reference number for all lamps, taken from
// the last lamp met at start-up, would blink the hidden picture of every lamp in the other state.)
bool Blinks(const BlinkRow& row, const PartList& list, std::size_t entry) {
    const BlinkMarks& marks = list.blink[entry];
    const std::int32_t flag = row.flag == BlinkFlag::A ? marks.flagA : marks.flagB;
    if (flag != 1) return false;
    return row.lampState == kAnyLampState || marks.state == row.lampState;
}

// The entries of `type` the last refresh tick listed, each with the blinking pictures of its rows.
void BlinkType(DisplayContext& context, int type, std::span<const BlinkRow> rows) {
    const PartList& list = context.lists.List(type);
    const int count = std::min(context.lists.SnapshotCount(type), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        for (const BlinkRow& row : rows)
            if (Blinks(row, list, at))
                Blink(context, type, *part, entry, row.picture, row.firstColourLine, row.secondColourLine);
    }
}

}  // namespace

void ListBlinkFlags(DisplayContext& context, int type, int entry) {
    const PartTypeRow* row = FindPartType(type);
    if (!row || entry <= 0) return;
    BlinkMarks& marks = context.lists.List(type).blink[static_cast<std::size_t>(entry)];
    for (const BlinkRow& blink : row->blink)
        (blink.flag == BlinkFlag::A ? marks.flagA : marks.flagB) =
            context.current.config.Number(blink.flagLine);
}

void Blink(DisplayContext& context, int type, engine::DrawObject& part, int entry, int picture,
           int firstColourLine, int secondColourLine) {
    LoadPart(context, part);
    std::int32_t* state = context.blink.At(type, entry, picture);
    if (!state) return;
    const PartConfig& config = context.current.config;
    const std::int32_t first = config.Number(firstColourLine);
    const std::int32_t second = config.Number(secondColourLine);
    const std::string background = PicturePath(picture, "rc2.backColor");
    const std::string text = PicturePath(picture, "txt1.fontcolor");
    if (*state == 1) {
        part.SetProperty(background, first);
        part.SetProperty(text, second);
        *state = 0;
    } else if (*state == 0) {
        part.SetProperty(background, second);
        part.SetProperty(text, first);
        *state = 1;
    }
}

void BlinkPass(DisplayContext& context) {
    for (const PartTypeRow& row : PartTypeRows())
        if (!row.blink.empty()) BlinkType(context, CodeOf(row.type), row.blink);
}

}  // namespace sim
