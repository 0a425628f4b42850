// Graphics move (type 27): a state picture chosen on every refresh, and a movement from the part's
// home position on every motion tick (100 ms), by one of seven modes.

#include <algorithm>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/shape_values.h"
#include "simulator/parts/graphics_move/handlers.h"
#include "simulator/parts/graphics_move/lines.h"
#include "simulator/parts/graphics_move/move_state.h"

namespace sim {

namespace {

// One code serves as the key of this type's part list and as the type code that picks graphics
// move objects off a page.
constexpr int kGraphicsMove = CodeOf(PartType::GraphicsMove);
using Lines = GraphicsMoveLines;

// Bounds a value to its limits, lower limit tested first; for example 150 with limits 0..100 gives
// 100, and -5 gives 0.
double ClampTo(double value, double low, double high) {
    if (low > value) return low;
    if (value > high) return high;
    return value;
}

// Moves `part` from `home` by its mode. Scaled modes whose scale limits are equal would divide by zero:
// the part stays where it is.
void Move(engine::DrawObject& part, const engine::PointD& home, int mode, const PartConfig& config, double p,
          double q) {
    // p is always clamped to a..b before any mode uses it. q is clamped to c..d only in mode 2; in
    // modes 3 to 6, c..d is a scale.
    const double a = config.Number(Lines::kLowA), b = config.Number(Lines::kHighB);
    const double c = config.Number(Lines::kLowC), d = config.Number(Lines::kHighD);
    p = ClampTo(p, a, b);
    switch (mode) {
        case 0:
            part.SetLeft(home.x + p);
            break;
        case 1:
            part.SetTop(home.y + p);
            break;
        case 2:
            part.SetLeft(home.x + p);
            part.SetTop(home.y + ClampTo(q, c, d));
            break;
        case 3:
            // For example a=0, b=100, c=0, d=50 and p=20: left = home.x + 100*20/50 = home.x + 40.
            if (d != c) part.SetLeft(home.x + (b - a) * p / (d - c));
            break;
        case 4:
            if (d != c) part.SetTop(home.y + (b - a) * p / (d - c));
            break;
        case 5:
            // With the same limits: left = home.x + 50*20/100 = home.x + 10.
            if (b != a) part.SetLeft(home.x + (d - c) * p / (b - a));
            break;
        case 6:
            if (b != a) part.SetTop(home.y + (d - c) * p / (b - a));
            break;
        // A mode outside 0..6 leaves the part where it is.
        default:
            break;
    }
}

}  // namespace

void ReadGraphicsMove(RegisterReads& reads) {
    ReadShapeValues(reads, Lines::kValueGroup, Lines::kValueWidth, 3);
}

void RefreshGraphicsMove(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    const PartConfig& config = context.current.config;
    // Registered before the shown test, so a hidden part still holds its list entry, and its entry
    // record keeps the mode of its last shown refresh.
    const int entry = context.lists.RegisterPart(kGraphicsMove, &part);
    EvaluateValue(context, kGraphicsMove);
    if (!IsShown(context)) {
        HideAllPictures(part);
        return;
    }
    MoveState* state = context.WindowState<MoveState>(PartType::GraphicsMove);
    if (MoveState::Entry* record = state ? state->entries.At(entry) : nullptr)
        record->mode = config.Number(Lines::kMode);
    // Picture index from value s. For example, with count 4 a value of 9 shows picture 3. With
    // count 0 no index matches, so every picture is hidden.
    std::int32_t shown = ShapeValue(context, config.Number(Lines::kValueWidth), 0);
    const std::int32_t count = config.Number(Lines::kPictures);
    if (shown >= count) shown = count - 1;  // a negative value shows no picture
    // Runs over every picture slot, not just the configured count, so any picture other than the
    // chosen one is hidden.
    for (int picture = 0; picture < kPictureCount; ++picture) ShowPicture(part, picture, picture == shown);
}

void TakeHomePositions(DisplayContext& context) {
    MoveState* state = context.WindowState<MoveState>(PartType::GraphicsMove);
    const engine::Page* page = context.view ? context.view->CurrentPage() : nullptr;
    if (!state || !page) return;
    for (int i = 0; i < page->ObjectCount(); ++i) {
        const engine::DrawObject& part = *page->ObjectAt(i);
        // try_emplace keeps a home already recorded, so showing the screen again does not move the
        // part's home.
        if (part.TypeCode() == kGraphicsMove)
            state->homes.try_emplace(&part, engine::PointD{part.Left(), part.Top()});
    }
}

// Runs on the 100 ms motion timer over the parts listed by refreshes. Entries are 1-based, and an
// empty entry is skipped.
void MovePass(DisplayContext& context) {
    MoveState* found = context.WindowState<MoveState>(PartType::GraphicsMove);
    if (!found) return;
    MoveState& state = *found;
    PartList& list = context.lists.List(kGraphicsMove);
    const int count = std::min(context.lists.SnapshotCount(kGraphicsMove), PartList::kCapacity);
    for (int entry = 1; entry <= count; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        engine::DrawObject* part = list.parts[at];
        if (!part) continue;
        // The value is evaluated afresh on each tick, so the part follows its registers between
        // refreshes. LoadPart must come first, since EvaluateValue and ShapeValue read
        // context.current.
        LoadPart(context, *part);
        const PartConfig& config = context.current.config;
        EvaluateValue(context, kGraphicsMove);
        const int width = config.Number(Lines::kValueWidth);
        const engine::PointD home =
            state.homes.try_emplace(part, engine::PointD{part->Left(), part->Top()}).first->second;
        Move(*part, home, state.entries.At(entry)->mode, config, ShapeValue(context, width, 1),
             ShapeValue(context, width, 2));
    }
}

}  // namespace sim
