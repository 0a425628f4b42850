/*
 * Builds the numeric, character and message parts. Each builder fills a ConfigLines with its
 * settings at the line numbers of its part type, taken from the sim line headers. It places
 * addresses through Group and touch conditions through TouchConditionLines where the part takes
 * touches. It then passes the frame, two pictures and the lines to FinishPart. Lengths, message
 * counts and scroll steps are checked through Require, with messages naming the part.
 */
#include "tools/projectbuilder/display_parts.h"

#include <stdexcept>

#include "engine/pnl/codepage.h"
#include "simulator/parts/ascii_display/lines.h"
#include "simulator/parts/ascii_input/lines.h"
#include "simulator/parts/numeric_display/lines.h"
#include "simulator/parts/numeric_input/lines.h"
#include "tools/projectbuilder/part_lines.h"

namespace projectbuilder {

namespace {

using sim::PartType;

// A number's settings, on the lines `L` of the part type: the display and the input have the same
// settings at different lines.
template <typename L>
void NumberFormatLines(ConfigLines& lines, const NumberFormat& format) {
    // The same calls serve both part types because each lines struct names these settings alike,
    // while the line numbers differ.
    lines.Set(L::kDataType, format.dataType).Set(L::kDisplayType, format.displayType);
    lines.Set(L::kTotalDigits, format.totalDigits).Set(L::kFractionDigits, format.fractionDigits);
    // Scaling is stored as 1 or 0, and gain and offset are written whether or not scaling is on.
    lines.Set(L::kScaling, format.scaling ? 1 : 0).Set(L::kGain, format.gain).Set(L::kOffset, format.offset);
    lines.Set(L::kPadding, format.padding);
}

// The lines of the last message end within the part's 670 lines.
constexpr int kMaxMessages = 129;
using MessageLines = sim::MessageDisplayLines;
// Checks at compile time that the block of message 129, which ends at kFirstMessage +
// kMessageStride * 129, lies within the 670 lines. Raising kMaxMessages past what fits stops the
// build.
static_assert(MessageLines::kFirstMessage + MessageLines::kMessageStride * kMaxMessages <= 670);

}  // namespace

std::unique_ptr<engine::DrawObject> NumericDisplay(const NumericDisplayOptions& o) {
    using L = sim::NumericDisplayLines;
    ConfigLines lines;
    Group(lines, L::kValueGroup, o.address);
    NumberFormatLines<L>(lines, o.format);
    const RangeColours& r = o.range;
    // The fixed limits are written even when the limits come from registers.
    lines.Set(L::kRangeOn, r.enabled ? 1 : 0).Set(L::kLimitsFromRegisters, r.fromRegisters ? 1 : 0);
    lines.Set(L::kLowLimit, r.low).Set(L::kHighLimit, r.high);
    // The register groups are added only when the limits come from registers; otherwise those
    // lines stay unset.
    if (r.fromRegisters) {
        Group(lines, L::kLowGroup, r.lowRegister);
        Group(lines, L::kHighGroup, r.highRegister);
    }
    lines.Set(L::kHighText, r.highText).Set(L::kHighBack, r.highBack).Set(L::kLowText, r.lowText);
    lines.Set(L::kLowBack, r.lowBack).Set(L::kNormalText, r.normalText).Set(L::kNormalBack, r.normalBack);
    // Picture 0 is the face read from the table, and picture 1 is a default Picture.
    const Picture pictures[] = {o.face, Picture{}};
    return FinishPart(o.frame, PartType::NumericDisplay, pictures, lines);
}

std::unique_ptr<engine::DrawObject> NumericInput(const NumericInputOptions& o) {
    using L = sim::NumericInputLines;
    ConfigLines lines;
    Group(lines, L::kWriteGroup, o.write);
    lines.Set(L::kMonitorFlag, o.monitor ? 1 : 0);
    // The monitor flag is always written, but the monitor group only when monitoring is on.
    if (o.monitor) Group(lines, L::kMonitorGroup, o.monitorAddress);
    NumberFormatLines<L>(lines, o.format);
    lines.Set(L::kRangeCheck, o.limits.check ? 1 : 0)
        .Set(L::kLimitsFromRegisters, o.limits.fromRegisters ? 1 : 0);
    lines.Set(L::kLowerLimit, o.limits.lower).Set(L::kUpperLimit, o.limits.upper);
    if (o.limits.fromRegisters) {
        Group(lines, L::kLowerGroup, o.limits.lowerRegister);
        Group(lines, L::kUpperGroup, o.limits.upperRegister);
    }
    // Numeric input takes its touch lines from its own lines struct, while AsciiInput uses
    // sim::kButtonTouchLines.
    TouchConditionLines(lines, o.touch, L::kTouch, o.frame.name);
    const Picture pictures[] = {o.face, Picture{}};
    return FinishPart(o.frame, PartType::NumericInput, pictures, lines);
}

std::unique_ptr<engine::DrawObject> AsciiDisplay(const AsciiDisplayOptions& o) {
    using L = sim::AsciiDisplayLines;
    // A length of 0 is refused before any line is written.
    Require(o.length >= 1, o.frame.name + ": a character display shows at least one byte");
    ConfigLines lines;
    Group(lines, L::kValueGroup, o.address);
    lines.Set(L::kLength, o.length).Set(L::kByteOrder, o.highByteFirst ? 1 : 0);
    const Picture pictures[] = {o.face, Picture{}};
    return FinishPart(o.frame, PartType::AsciiDisplay, pictures, lines);
}

std::unique_ptr<engine::DrawObject> AsciiInput(const AsciiInputOptions& o) {
    using L = sim::AsciiInputLines;
    Require(o.length >= 1, o.frame.name + ": a character input takes at least one byte");
    ConfigLines lines;
    Group(lines, L::kWriteGroup, o.write);
    lines.Set(L::kMaxLength, o.length).Set(L::kByteOrder, o.highByteFirst ? 1 : 0);
    lines.Set(L::kMonitorFlag, o.monitor ? 1 : 0);
    TouchConditionLines(lines, o.touch, sim::kButtonTouchLines, o.frame.name);
    const Picture pictures[] = {o.face, Picture{}};
    return FinishPart(o.frame, PartType::AsciiInput, pictures, lines);
}

// Picture 0 shows the message; picture 1 is never shown: its text cell marks the home position.
std::unique_ptr<engine::DrawObject> MessageDisplay(const MessageDisplayOptions& o) {
    using L = sim::MessageDisplayLines;
    // The count is checked against the same kMaxMessages as the static_assert, which keeps every
    // message block inside the part's lines.
    Require(!o.messages.empty() && o.messages.size() <= kMaxMessages,
            o.frame.name + ": a message display has 1 to " + std::to_string(kMaxMessages) + " messages");
    ConfigLines lines;
    lines.Set(L::kMessageCount, static_cast<long long>(o.messages.size())).Set(L::kValueWidth, o.valueWidth);
    Group(lines, L::kValueGroup, o.address);
    for (std::size_t m = 0; m < o.messages.size(); ++m) {
        const MessageText& message = o.messages[m];
        Require(message.step >= 1, o.frame.name + ": a scroll step is at least 1 pixel");
        // Each message has its own block, and message m starts m strides after kFirstMessage. For
        // example, message 2 starts at kFirstMessage + 2 * kMessageStride, with its settings at
        // fixed offsets inside the block.
        const int at = L::kFirstMessage + L::kMessageStride * static_cast<int>(m);
        lines.Set(at + L::kFontSize, message.fontSize).Set(at + L::kTextColour, message.textColor);
        // The text is stored in the code page form produced by engine::Utf8ToCodePage, not as the
        // table's UTF-8.
        lines.Set(at + L::kText, engine::Utf8ToCodePage(message.text));
        // The step is stored minus one, so a table step of 1 pixel is stored as 0. The check above
        // keeps the stored value at 0 or more.
        lines.Set(at + L::kScrolling, message.scrolling).Set(at + L::kStep, message.step - 1);
    }
    const MessageText& first = o.messages.front();
    // Picture 0 takes the first message's text, colour and size on the display's backColor. Its
    // other fields keep Picture's defaults, not the table's face.
    const Picture pictures[] = {{.text = first.text,
                                 .backColor = o.backColor,
                                 .textColor = first.textColor,
                                 .fontSize = first.fontSize},
                                Picture{}};
    return FinishPart(o.frame, PartType::MessageDisplay, pictures, lines);
}

}  // namespace projectbuilder
