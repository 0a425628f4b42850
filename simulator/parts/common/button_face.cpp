// Word, screen and function switches and combination keys (types 2, 3, 4 and 78), display side: the
// value does not choose the picture; a shown button always shows picture 0.

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/common/button_face.h"

namespace sim {

namespace {

// The control bits a button's touch checks read.
constexpr int kControlGroupA = kButtonTouchLines.interlockGroup,
              kControlGroupB = kButtonTouchLines.notifyGroup;

}  // namespace

void ReadButtonControls(RegisterReads& reads) {
    reads.Run({{kControlGroupA, RegisterReads::kBitRead, kScratchControlA},
               {kControlGroupB, RegisterReads::kBitRead, kScratchControlB}});
}

void RefreshButton(DisplayContext& context, engine::DrawObject& part) {
    const int type = part.TypeCode();
    LoadPart(context, part);
    ListBlinkFlags(context, type, context.lists.RegisterPart(type, &part));

    EvaluateValue(context, type);
    const bool shown = IsShown(context);
    ShowPicture(part, 0, shown);
    ShowPicture(part, 1, false);
}

}  // namespace sim
