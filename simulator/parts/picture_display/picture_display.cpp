// Picture display (type 26): one of up to 32 pictures ("rect1" .. "rect32"), chosen by a bit or a word,
// or stepped through by the picture pass every few 100 ms. The window's picture state keeps, per list
// entry, the step period, the picture shown and the number of pictures.

#include <algorithm>
#include <cstring>
#include <limits>

#include "simulator/parts/common/frame_steps.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/picture_display/handlers.h"
#include "simulator/parts/picture_display/lines.h"
#include "simulator/parts/picture_display/picture_state.h"

namespace sim {

namespace {

constexpr int kPictureDisplay = CodeOf(PartType::PictureDisplay);
using Lines = PictureDisplayLines;
constexpr int kClockStep = 100, kClockWrap = 50000;

std::int32_t SelectedValue(DisplayContext& context, int mode) {
    const PartConfig& config = context.current.config;
    if (mode != Lines::kByBit && mode != Lines::kByWord) return 0;
    EvaluateValue(context, kPictureDisplay);
    const std::array<std::uint8_t, 4> bytes = ValueBytes(context);
    if (mode == Lines::kByBit) return bytes[0];
    switch (config.Number(Lines::kWordSize)) {
        case 0:
            return bytes[0] | (bytes[1] << 8);
        case 1: {
            std::int32_t value;
            std::memcpy(&value, bytes.data(), sizeof value);  // little-endian host, as the memory
            return value;
        }
        default:
            return 0;
    }
}

// The step period in the picture clock's units (100 per 100 ms step), computed in 64 bits and kept in
// 32: a period past the clock's wrap never comes round, as the design tool's huge numbers would not.
std::int32_t StepPeriod(std::int32_t steps) {
    const std::int64_t period = std::int64_t{steps} * kClockStep;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        period, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The automatic flag of entry `entry` on the window's shown screen; nullptr without the window's state
// or for a screen or entry outside its table.
std::uint8_t* AutomaticFlag(const DisplayContext& context, int entry) {
    PictureState* state = context.WindowState<PictureState>(PartType::PictureDisplay);
    if (!state || !context.view) return nullptr;
    const int screen = context.view->CurrentPageIndex();
    if (screen < 0 || screen >= PictureState::kScreens || entry <= 0 || entry >= PictureState::kEntries)
        return nullptr;
    return &state->automatic[static_cast<std::size_t>(screen)][static_cast<std::size_t>(entry)];
}

bool AutomaticOnScreen(const DisplayContext& context, int entry) {
    const std::uint8_t* flag = AutomaticFlag(context, entry);
    return flag && *flag != 0;
}

void MarkAutomatic(DisplayContext& context, int entry) {
    if (std::uint8_t* flag = AutomaticFlag(context, entry)) *flag = 1;
}

// `popup`: the popup window shows picture v for the value v, clamped to 1..N; the main window shows
// picture v + 1 for v clamped to 0..N - 1.
void RefreshPictures(DisplayContext& context, engine::DrawObject& part, bool popup) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    const int entry = context.lists.RegisterPart(kPictureDisplay, &part);
    const int mode = config.Number(Lines::kSelector);
    std::int32_t value = SelectedValue(context, mode);
    PictureState* state = context.WindowState<PictureState>(PartType::PictureDisplay);
    PictureState::Entry* record = state ? state->entries.At(entry) : nullptr;
    // Only a shown automatic display has a step period; every other one is left alone by the pass.
    if (record) record->period = 0;
    if (!IsShown(context)) {
        ShowFrame(part, 0);
        return;
    }
    const std::int32_t count = config.Number(Lines::kPictures);
    if (mode == Lines::kAutomatic) {
        if (!record) return;
        record->period = StepPeriod(config.Number(Lines::kSteps));
        record->count = count;
        MarkAutomatic(context, entry);
        return;
    }
    if (popup) {
        if (value > count) value = count;
        if (value < 1) value = 1;
        ShowFrame(part, value);
        return;
    }
    if (value >= count)
        value = count - 1;
    else if (value < 0)
        value = 0;
    ShowFrame(part, value + 1);
}

}  // namespace

void ReadPictureDisplay(RegisterReads& reads) {
    reads.BitOrValue(Lines::kValueGroup, Lines::kSelector, kScratchValue);
}

void RefreshPictureDisplay(DisplayContext& context, engine::DrawObject& part) {
    RefreshPictures(context, part, false);
}

void RefreshPictureDisplayPopup(DisplayContext& context, engine::DrawObject& part) {
    RefreshPictures(context, part, true);
}

void PicturePass(DisplayContext& context) {
    PictureState* found = context.WindowState<PictureState>(PartType::PictureDisplay);
    if (!found) return;
    PictureState& state = *found;
    PartList& list = context.lists.List(kPictureDisplay);
    const int count = std::min(context.lists.SnapshotCount(kPictureDisplay), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        PictureState::Entry& record = *state.entries.At(entry);
        if (record.period == 0 || state.clock % record.period != 0 || !AutomaticOnScreen(context, entry))
            continue;
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        LoadPart(context, *part);
        if (++record.shown > record.count) record.shown = 1;
        ShowFrame(*part, record.shown);
    }
    state.clock += kClockStep;
    if (state.clock > kClockWrap) state.clock = kClockStep;
}

}  // namespace sim
