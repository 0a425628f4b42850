// Message display (type 7): one of N messages chosen by a register value. A scrolling message moves by
// its step on every refresh tick and, reaching the edge it moves towards, is eaten one character per
// tick; then it starts again in full from the other edge. Its position lives only in the geometry of
// the text cell, read back on every tick.

#include <cstring>

#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/message_display/lines.h"
#include "simulator/parts/common/message_scroll.h"
#include "simulator/parts/message_display/handlers.h"

namespace sim {

namespace {

constexpr int kMessageDisplay = CodeOf(PartType::MessageDisplay);

constexpr int kMessageCountLine = MessageDisplayLines::kMessageCount;
constexpr int kValueWidthLine = MessageDisplayLines::kValueWidth;  // other than 0 or 1: 0
// Message m has five lines from 22 + 5m: font size, text colour, text, scrolling, step in pixels - 1.
constexpr int kFirstMessageLine = MessageDisplayLines::kFirstMessage;
constexpr int kMessageStride = MessageDisplayLines::kMessageStride;
using Field = MessageDisplayLines::MessageField;
using Scrolling = MessageDisplayLines::Scrolling;

// The cell that shows the message, and the invisible cell whose edges are the text's home position.
constexpr char kCell[] = "SHAPE0.txt1";
constexpr char kHome[] = "SHAPE1.txt1";
std::string Path(const char* cell, const char* property) {
    return std::string(cell) + "." + property;
}

// Line `field` of message m; past the largest configuration (m can be near 2^31) the line is empty.
int MessageLine(std::int64_t message, int field) {
    const std::int64_t line = kFirstMessageLine + kMessageStride * message + field;
    return line < PartConfig::kCapacity ? static_cast<int>(line) : -1;
}

std::int64_t MessageValue(const PartConfig& config, const std::array<std::uint8_t, 4>& bytes) {
    switch (config.Number(kValueWidthLine)) {
        case 0:
            return bytes[0] | bytes[1] << 8;
        case 1: {
            std::int32_t value = 0;
            std::memcpy(&value, bytes.data(), sizeof value);  // little-endian, as the panel stores it
            return value;
        }
        default:
            return 0;
    }
}

}  // namespace

void ReadMessageDisplay(RegisterReads& reads) {
    reads.Run({{MessageDisplayLines::kValueGroup, MessageDisplayLines::kValueWidth, kScratchValue}});
}

void RefreshMessageDisplay(DisplayContext& context, engine::DrawObject& part) {
    LoadPart(context, part);
    context.lists.RegisterPart(kMessageDisplay, &part);
    EvaluateValue(context, kMessageDisplay);
    if (!IsShown(context)) {
        ShowPicture(part, 0, false);
        ShowPicture(part, 1, false);
        return;
    }

    const PartConfig& config = context.current.config;
    const std::int64_t count = config.Number(kMessageCountLine);
    std::int64_t message = MessageValue(config, ValueBytes(context));
    if (message >= count) message = count - 1;
    if (message < 0) message = 0;
    // The message is the line as written: a text cut at its first space would lose every word but the
    // first.
    const std::string text(config.Line(MessageLine(message, Field::kText)));
    const int scrolling = config.Number(MessageLine(message, Field::kScrolling));
    const double step = static_cast<double>(config.Number(MessageLine(message, Field::kStep))) + 1;

    part.SetProperty(Path(kCell, "text"), text);
    part.SetProperty(Path(kCell, "fontcolor"), config.Number(MessageLine(message, Field::kTextColour)));
    part.SetProperty(Path(kCell, "fontsize"), config.Number(MessageLine(message, Field::kFontSize)));
    ShowPicture(part, 0, true);
    ShowPicture(part, 1, false);
    part.SetProperty(Path(kCell, "Visible"), true);
    part.SetProperty(Path(kCell, "Multiline"), false);
    part.SetProperty(Path(kCell, "Text"), text);

    const CellSpan bounds{part.Left(), part.Right()};
    CellSpan cell = CellEdges(part, kCell, bounds);
    const CellSpan home = CellEdges(part, kHome, bounds);

    // Every tick starts from the home position; a scrolling text then goes where it was, moved on.
    part.SetProperty(Path(kCell, "Textalign"), kAlignCentre);
    part.SetProperty(Path(kCell, "left"), home.left);
    part.SetProperty(Path(kCell, "right"), home.right);
    part.SetProperty(Path(kCell, "width"), home.right - home.left);
    if (scrolling == Scrolling::kNoScroll) return;

    if (scrolling == Scrolling::kScrollLeft)
        ScrollCellLeft(context.scrolls, part, kCell, text, step, cell, bounds);
    else if (scrolling == Scrolling::kScrollRight)
        ScrollCellRight(context.scrolls, part, kCell, text, step, cell, bounds);
    // Any other scrolling value puts the cell back where it was.
    PlaceCell(part, kCell, cell);
}

}  // namespace sim
