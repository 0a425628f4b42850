// Word, screen and function switches and combination keys (types 2, 3, 4 and 78), display side: the
// value does not choose the picture; a shown button always shows picture 0.

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/part_handlers.h"

namespace sim {

namespace {

// Every button keeps its picture 0 blink flag on this line.
constexpr int kShape0BlinkLine = 29;
// The control bits a button's touch checks read.
constexpr int kControlGroupA = 16, kControlGroupB = 21;

}  // namespace

void ReadButtonControls(RegisterReads& reads) {
    reads.Run({{kControlGroupA, RegisterReads::kBitRead, kScratchControlA},
               {kControlGroupB, RegisterReads::kBitRead, kScratchControlB}});
}

void RefreshButton(DisplayContext& context, engine::DrawObject& part) {
    const int type = part.TypeCode();
    LoadPart(context, part);
    if (int entry = context.lists.RegisterPart(type, &part))
        context.lists.List(type).valueA[static_cast<std::size_t>(entry)] =
            context.current.config.Number(kShape0BlinkLine);

    EvaluateValue(context, type);
    const bool shown = IsShown(context);
    ShowPicture(part, 0, shown);
    ShowPicture(part, 1, false);
}

}  // namespace sim
