// Flow pipe (type 79): a chain of pieces along which a highlight runs, one step per flow tick, while the
// control bit is 1. The window's flow state keeps, per list entry, the speed and the highlight phase.

#include <algorithm>
#include <cstdint>
#include <string>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/flow_pipe/flow_state.h"
#include "simulator/parts/flow_pipe/handlers.h"
#include "simulator/parts/flow_pipe/lines.h"

namespace sim {

namespace {

constexpr int kFlowPipe = CodeOf(PartType::FlowPipe);
using Lines = FlowPipeLines;

// The last piece, "pipe<3S+1>". A pipe holds no more pieces than it has children, so the count is cut
// there: a huge segment count costs no more than the pipe as drawn, and every piece drawn is served.
int LastPiece(const PartConfig& config, const engine::DrawObject& part) {
    const std::int64_t segments = std::max(config.Number(Lines::kSegments), 0);
    return static_cast<int>(
        std::min<std::int64_t>(3 * segments + 1, static_cast<std::int64_t>(part.ChildCount()) + 1));
}

std::string PiecePath(int piece, const char* property) {
    return "pipe" + std::to_string(piece) + "." + property;
}

// Direction 0 runs the phases 3, 2, 4, 3, ...; direction 1 runs 2, 3, 4, 2, ...
std::int32_t NextPhase(std::int32_t phase, int direction) {
    if (direction == 0) {
        if (phase == 0) return 3;
        return phase - 1 == 1 ? 4 : phase - 1;
    }
    if (direction == 1) {
        if (phase == 0) return 2;
        return phase + 1 == 5 ? 2 : phase + 1;
    }
    return phase;
}

void FlowStep(DisplayContext& context, engine::DrawObject& part, std::int32_t& phase) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    phase = NextPhase(phase, config.Number(Lines::kDirection));

    std::array<std::uint8_t, 1> bit{};
    context.access.Memory().CopyIn(Area::ValueScratch, kScratchValue, bit);
    context.access.ReadRegister(context.access.Resolve(ReadAddressGroup(config, Lines::kControlGroup)),
                                kScratchValue, CodeOf(DataFormat::Bit));
    context.access.Memory().CopyOut(Area::ValueScratch, kScratchValue, bit);
    if (bit[0] != 1) return;  // the pipe keeps the colours it had when the bit fell

    const int lit = phase == 2 ? 2 : phase == 3 ? 0 : phase == 4 ? 1 : -1;
    for (int piece = 2; piece <= LastPiece(config, part); ++piece) {
        const bool high = piece % 3 == lit;
        part.SetProperty(PiecePath(piece, "FrontColor"),
                         config.Number(high ? Lines::kHighFront : Lines::kFront));
        part.SetProperty(PiecePath(piece, "BackColor"),
                         config.Number(high ? Lines::kHighBack : Lines::kBack));
    }
}

}  // namespace

void RefreshFlowPipe(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    const int entry = context.lists.RegisterPart(kFlowPipe, &part);
    FlowState* state = context.WindowState<FlowState>(PartType::FlowPipe);
    if (FlowState::Entry* record = state ? state->entries.At(entry) : nullptr)
        record->speed = config.Number(Lines::kSpeed);
    const bool shown = IsShown(context);
    for (int piece = 2; piece <= LastPiece(config, part); ++piece)
        part.SetProperty(PiecePath(piece, "visible"), shown);
    part.SetProperty("rect1.visible", shown);
}

void FlowPass(DisplayContext& context) {
    FlowState* found = context.WindowState<FlowState>(PartType::FlowPipe);
    if (!found) return;
    FlowState& state = *found;
    state.threeStep = (state.threeStep + 1) % 3;
    state.fourStep = (state.fourStep + 1) % 4;
    PartList& list = context.lists.List(kFlowPipe);
    const int count = std::min(context.lists.SnapshotCount(kFlowPipe), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        FlowState::Entry& record = *state.entries.At(entry);
        const bool due = record.speed == 0 || (record.speed == 1 && state.threeStep == 2) ||
                         (record.speed == 2 && state.fourStep == 3);
        if (due) FlowStep(context, *part, record.phase);
    }
}

}  // namespace sim
