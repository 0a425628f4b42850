/*
 * Builds the screen parts that have pictures. Each builder fills a ConfigLines with its own flags
 * and values and writes groups for its addresses. It then writes the colour lines through
 * BlinkPictureLines and, for touchable parts, the touch lines at its type's TouchLines. Last,
 * FinishPart adds the show condition, checks the picture count and wraps everything in a picture
 * group. Two-state parts pass {off, on}, single-face parts pass a one-element span over o.face,
 * and multistate parts pass their vector, whose size becomes the state count.
 */
#include "tools/projectbuilder/parts.h"

#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/function_switch/lines.h"
#include "simulator/parts/multistate_switch/lines.h"
#include "tools/projectbuilder/part_lines.h"

namespace projectbuilder {

namespace {

using sim::PartType;

// The blink lines of one picture: first colour, blink flag, second colour.
struct BlinkLines {
    // These fields hold line numbers, not colours, so one helper can serve every part type.
    int firstColor, flag, secondColor;
};
// Bit lamps and bit switches have separate off and on tables; every other type has one face and
// one table.
constexpr BlinkLines kLampOffBlink{sim::BitLampLines::kOffColour, sim::BitLampLines::kOffBlink,
                                   sim::BitLampLines::kOffSecondColour};
constexpr BlinkLines kLampOnBlink{sim::BitLampLines::kOnColour, sim::BitLampLines::kOnBlink,
                                  sim::BitLampLines::kOnSecondColour};
constexpr BlinkLines kBitSwitchOffBlink{sim::BitSwitchLines::kOffColour, sim::BitSwitchLines::kOffBlink,
                                        sim::BitSwitchLines::kOffSecondColour};
constexpr BlinkLines kBitSwitchOnBlink{sim::BitSwitchLines::kOnColour, sim::BitSwitchLines::kOnBlink,
                                       sim::BitSwitchLines::kOnSecondColour};
constexpr BlinkLines kWordSwitchBlink{sim::WordSwitchLines::kColour, sim::WordSwitchLines::kBlink,
                                      sim::WordSwitchLines::kSecondColour};
constexpr BlinkLines kScreenSwitchBlink{sim::ScreenSwitchLines::kColour, sim::ScreenSwitchLines::kBlink,
                                        sim::ScreenSwitchLines::kSecondColour};
constexpr BlinkLines kFunctionSwitchBlink{sim::FunctionSwitchLines::kColour, sim::FunctionSwitchLines::kBlink,
                                          sim::FunctionSwitchLines::kSecondColour};
constexpr BlinkLines kCombinationKeyBlink{sim::CombinationKeyLines::kColour, sim::CombinationKeyLines::kBlink,
                                          sim::CombinationKeyLines::kSecondColour};

void BlinkPictureLines(ConfigLines& lines, const BlinkLines& at, const Picture& picture, bool blink) {
    // The background becomes the first colour line and the text colour the second. For example,
    // Face("ON", kGreen, kWhite) writes green first and white second.
    lines.Set(at.firstColor, picture.backColor).Set(at.secondColor, picture.textColor);
    // The flag is written as 0 when not blinking, so each picture always gets all three lines.
    lines.Set(at.flag, blink ? 1 : 0);
}

// The state lines the multistate lamp and switch share.
void StateLines(ConfigLines& lines, std::size_t count, int wordSize, const Address& address) {
    using L = sim::MultistateLines;
    // The count is cast for Set. Three pictures give state count 3, and FinishPart later refuses 0
    // or more than 32.
    lines.Set(L::kStateCount, static_cast<long long>(count)).Set(L::kWordSize, wordSize);
    Group(lines, L::kStateGroup, address);
}

}  // namespace

std::unique_ptr<engine::DrawObject> BitLamp(const BitLampOptions& o) {
    using L = sim::BitLampLines;
    ConfigLines lines;
    lines.Set(L::kBitSource, o.bitSource).Set(L::kBitNumber, o.bitNumber);
    Group(lines, L::kGroup, o.address);
    BlinkPictureLines(lines, kLampOffBlink, o.off, o.blinkOff);
    BlinkPictureLines(lines, kLampOnBlink, o.on, o.blinkOn);
    // The order sets the picture index: 0 is off and 1 is on.
    const Picture pictures[] = {o.off, o.on};
    return FinishPart(o.frame, PartType::BitLamp, pictures, lines);
}

std::unique_ptr<engine::DrawObject> MultistateLamp(const MultistateLampOptions& o) {
    ConfigLines lines;
    StateLines(lines, o.pictures.size(), o.wordSize, o.address);
    return FinishPart(o.frame, PartType::MultistateLamp, o.pictures, lines);
}

std::unique_ptr<engine::DrawObject> BitSwitch(const BitSwitchOptions& o) {
    using O = BitSwitchOptions;
    using L = sim::BitSwitchLines;
    ConfigLines lines;
    lines.Set(L::kFunction, o.function);
    // The two flags come out as 0,0 for kNoMonitor, 1,1 for kMonitorWriteAddress and 1,0 for
    // kMonitorOther.
    lines.Set(L::kMonitorFlag, o.monitor == O::kNoMonitor ? 0 : 1);
    lines.Set(L::kMonitorIsWrite, o.monitor == O::kMonitorWriteAddress ? 1 : 0);
    Group(lines, L::kWriteGroup, o.write);
    // The monitored bit takes its link from the monitor group even when it is the write address, so
    // the group repeats the write address then.
    Group(lines, L::kMonitorGroup,
          o.monitor == O::kMonitorOther ? o.monitorAddress
          : o.monitor == O::kNoMonitor  ? Address{}
                                        : o.write);
    BlinkPictureLines(lines, kBitSwitchOffBlink, o.off, o.blinkOff);
    BlinkPictureLines(lines, kBitSwitchOnBlink, o.on, o.blinkOn);
    // Bit, word and screen switches and function keys share kButtonTouchLines. Multistate switches
    // and combination keys use their own kTouch.
    TouchConditionLines(lines, o.touch, sim::kButtonTouchLines, o.frame.name);
    const Picture pictures[] = {o.off, o.on};
    return FinishPart(o.frame, PartType::BitSwitch, pictures, lines);
}

std::unique_ptr<engine::DrawObject> WordSwitch(const WordSwitchOptions& o) {
    using L = sim::WordSwitchLines;
    ConfigLines lines;
    lines.Set(L::kFunction, o.function).Set(L::kDataType, o.dataType).Set(L::kConstant, o.constant);
    lines.Set(L::kMinimum, o.minimum).Set(L::kMaximum, o.maximum).Set(L::kFractionDigits, o.fractionDigits);
    Group(lines, L::kWriteGroup, o.write);
    BlinkPictureLines(lines, kWordSwitchBlink, o.face, o.blink);
    TouchConditionLines(lines, o.touch, sim::kButtonTouchLines, o.frame.name);
    // A word switch has one picture, so its face is viewed as a span of length 1.
    return FinishPart(o.frame, PartType::WordSwitch, std::span(&o.face, 1), lines);
}

std::unique_ptr<engine::DrawObject> ScreenSwitch(const ScreenSwitchOptions& o) {
    using L = sim::ScreenSwitchLines;
    ConfigLines lines;
    lines.Set(L::kFunction, o.function).Set(L::kTarget, o.target);
    // The default -1 writes neither line. A value of 0 writes flag 1 and level 0.
    if (o.setsLevel >= 0) lines.Set(L::kSetsLevel, 1).Set(L::kLevel, o.setsLevel);
    // Only a true value writes the password line; false leaves it unset.
    if (o.askPassword) lines.Set(L::kAskPassword, 1);
    BlinkPictureLines(lines, kScreenSwitchBlink, o.face, o.blink);
    TouchConditionLines(lines, o.touch, sim::kButtonTouchLines, o.frame.name);
    return FinishPart(o.frame, PartType::ScreenSwitch, std::span(&o.face, 1), lines);
}

std::unique_ptr<engine::DrawObject> FunctionKey(const FunctionKeyOptions& o) {
    ConfigLines lines;
    lines.Set(sim::FunctionSwitchLines::kFunction, o.function);
    BlinkPictureLines(lines, kFunctionSwitchBlink, o.face, o.blink);
    TouchConditionLines(lines, o.touch, sim::kButtonTouchLines, o.frame.name);
    return FinishPart(o.frame, PartType::FunctionSwitch, std::span(&o.face, 1), lines);
}

std::unique_ptr<engine::DrawObject> MultistateSwitch(const MultistateSwitchOptions& o) {
    using L = sim::MultistateSwitchLines;
    ConfigLines lines;
    StateLines(lines, o.pictures.size(), o.wordSize, o.address);
    // The switch writes the same word it shows, so the state group and the write group both hold
    // o.address.
    Group(lines, L::kWriteGroup, o.address);
    TouchConditionLines(lines, o.touch, L::kTouch, o.frame.name);
    return FinishPart(o.frame, PartType::MultistateSwitch, o.pictures, lines);
}

std::unique_ptr<engine::DrawObject> CombinationKey(const CombinationKeyOptions& o) {
    using L = sim::CombinationKeyLines;
    // The count is checked before any line is written, so a refused key produces no partial text.
    Require(o.actions.size() <= L::kMaxActions,
            o.frame.name + ": a combination key runs at most " + std::to_string(L::kMaxActions) + " actions");
    ConfigLines lines;
    lines.Set(L::kActionCount, static_cast<long long>(o.actions.size()));
    for (std::size_t k = 0; k < o.actions.size(); ++k) {
        const CombinationAction& action = o.actions[k];
        // Action k's lines are offset by k strides; action 2's type, for example, sits at
        // kActionType + 2 * kActionStride. Its group uses its own stride.
        const int step = L::kActionStride * static_cast<int>(k);
        lines.Set(L::kActionType + step, action.type).Set(L::kActionValue + step, action.value);
        lines.Set(L::kActionMode + step, action.mode);
        Group(lines, L::kActionGroup + L::kActionGroupStride * static_cast<int>(k), action.address);
    }
    BlinkPictureLines(lines, kCombinationKeyBlink, o.face, o.blink);
    TouchConditionLines(lines, o.touch, L::kTouch, o.frame.name);
    return FinishPart(o.frame, PartType::CombinationKey, std::span(&o.face, 1), lines);
}

}  // namespace projectbuilder
