#include "simulator/parts/registry.h"

#include <algorithm>
#include <array>
#include <utility>

#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/function_switch/lines.h"
#include "simulator/parts/multistate_switch/lines.h"
#include "simulator/parts/numeric_input/lines.h"
#include "simulator/parts/part_handlers.h"
#include "simulator/parts/screen_switch/lines.h"
#include "simulator/parts/week_display/lines.h"
#include "simulator/parts/word_switch/lines.h"

namespace sim {

namespace {

using T = PartType;
using F = BlinkFlag;

// The word switch and the function switch write their notification bit themselves (the word switch only
// once an entry is accepted), so the dispatcher writes none for them.
constexpr TouchLines kButtonNoNotify{kButtonTouchLines.interlock,
                                     kButtonTouchLines.requiredBit,
                                     kButtonTouchLines.byLevel,
                                     kButtonTouchLines.requiredLevel,
                                     kButtonTouchLines.interlockGroup,
                                     kNoLine,
                                     kNoLine,
                                     kNoLine};

constexpr BlinkRow kBitSwitchBlink[] = {
    {BitSwitchLines::kOffBlink, F::A, 0, kAnyLampState, BitSwitchLines::kOffColour,
     BitSwitchLines::kOffSecondColour},
    {BitSwitchLines::kOnBlink, F::B, 1, kAnyLampState, BitSwitchLines::kOnColour,
     BitSwitchLines::kOnSecondColour},
};
constexpr BlinkRow kWordSwitchBlink[] = {{WordSwitchLines::kBlink, F::A, 0, kAnyLampState,
                                          WordSwitchLines::kColour, WordSwitchLines::kSecondColour}};
constexpr BlinkRow kScreenSwitchBlink[] = {{ScreenSwitchLines::kBlink, F::A, 0, kAnyLampState,
                                            ScreenSwitchLines::kColour, ScreenSwitchLines::kSecondColour}};
constexpr BlinkRow kFunctionSwitchBlink[] = {{FunctionSwitchLines::kBlink, F::A, 0, kAnyLampState,
                                              FunctionSwitchLines::kColour,
                                              FunctionSwitchLines::kSecondColour}};
// A bit lamp blinks only the picture it shows: picture 0 while OFF, picture 1 while ON.
constexpr BlinkRow kBitLampBlink[] = {
    {BitLampLines::kOffBlink, F::A, 0, 0, BitLampLines::kOffColour, BitLampLines::kOffSecondColour},
    {BitLampLines::kOnBlink, F::B, 1, 1, BitLampLines::kOnColour, BitLampLines::kOnSecondColour},
};
// A week display blinks on the weekdays whose flag is 1, in that weekday's colour: its refresh keeps the
// weekday in the entry's lamp state, so only the row of that day runs.
constexpr BlinkRow WeekBlink(int day) {
    return {WeekDisplayLines::kBlink + WeekDisplayLines::kDayStep * day,
            F::A,
            0,
            day,
            WeekDisplayLines::kColour + WeekDisplayLines::kDayStep * day,
            WeekDisplayLines::kSecondColour};
}
constexpr BlinkRow kWeekDisplayBlink[] = {WeekBlink(0), WeekBlink(1), WeekBlink(2), WeekBlink(3),
                                          WeekBlink(4), WeekBlink(5), WeekBlink(6)};
constexpr BlinkRow kCombinationKeyBlink[] = {{CombinationKeyLines::kBlink, F::A, 0, kAnyLampState,
                                              CombinationKeyLines::kColour,
                                              CombinationKeyLines::kSecondColour}};

// In type code order. Columns: type, lines, reads, refresh, touch lines, press, release, blink, prepare,
// popup refresh.
const PartTypeRow kRows[] = {
    {T::BitSwitch, 100, ReadBitSwitch, RefreshBitSwitch, &kButtonTouchLines, PressBitSwitch, ReleaseBitSwitch,
     kBitSwitchBlink},
    {T::WordSwitch, 80, ReadWordSwitch, RefreshButton, &kButtonNoNotify, PressWordSwitch, nullptr,
     kWordSwitchBlink},
    {T::ScreenSwitch, 70, ReadButtonControls, RefreshButton, &kButtonTouchLines, PressScreenSwitch, nullptr,
     kScreenSwitchBlink},
    {T::FunctionSwitch, 70, ReadButtonControls, RefreshButton, &kButtonNoNotify, PressFunctionSwitch, nullptr,
     kFunctionSwitchBlink},
    {T::MultistateSwitch, 570, ReadMultistateSwitch, RefreshMultistate, &MultistateSwitchLines::kTouch,
     PressMultistateSwitch},
    {T::MessageDisplay, 670, ReadMessageDisplay, RefreshMessageDisplay},
    {T::NumericInput, 80, ReadNumericInput, RefreshNumericInput, &NumericInputLines::kTouch,
     PressNumericInput},
    {T::AsciiInput, 70, ReadAsciiInput, RefreshAsciiDisplay, &kButtonTouchLines, PressAsciiInput},
    {T::BitLamp, 80, ReadBitLamp, RefreshBitLamp, nullptr, nullptr, nullptr, kBitLampBlink, PrepareBitLamp},
    {T::MultistateLamp, 550, ReadMultistateLamp, RefreshMultistate},
    {T::NumericDisplay, 70, ReadNumericDisplay, RefreshNumericDisplay},
    {T::AsciiDisplay, 50, ReadAsciiDisplay, RefreshAsciiDisplay},
    {T::Meter, 60, ReadMeter, RefreshMeter, nullptr, nullptr, nullptr, {}, nullptr, RefreshMeterPopup},
    {T::TimeDisplay, 30, nullptr, RefreshTimeDisplay},
    {T::DateDisplay, 30, nullptr, RefreshDateDisplay},
    {T::WeekDisplay, 80, nullptr, RefreshWeekDisplay, nullptr, nullptr, nullptr, kWeekDisplayBlink},
    {T::DynamicShape, 40, ReadDynamicShape, RefreshDynamicCircle},
    {T::DynamicShapeSized, 40, ReadDynamicShapeSized, RefreshDynamicRectangle},
    {T::GifDisplay, 20, nullptr, RefreshGifDisplay},
    {T::PictureDisplay,
     260,
     ReadPictureDisplay,
     RefreshPictureDisplay,
     nullptr,
     nullptr,
     nullptr,
     {},
     nullptr,
     RefreshPictureDisplayPopup},
    {T::GraphicsMove, 550, ReadGraphicsMove, RefreshGraphicsMove},
    {T::BarGraph, 77, ReadBarGraph, RefreshBarGraph},
    {T::XyChart, 100, ReadXyChart, RefreshXyChart, nullptr, nullptr, nullptr, {}, PrepareXyChart},
    {T::TrendChart, 100, ReadTrendChart, RefreshTrendChart, nullptr, nullptr, nullptr, {}, PrepareTrendChart},
    {T::AlarmDisplay, 50, ReadAlarmTables, RefreshAlarmDisplay, nullptr, nullptr, nullptr, {}, PrepareAlarmDisplay},
    {T::AlarmBar, 30, ReadAlarmTables, RefreshAlarmBar},
    {T::CombinationKey, 170, ReadCombinationKey, RefreshButton, &CombinationKeyLines::kTouch,
     PressCombinationKey, nullptr, kCombinationKeyBlink},
    {T::FlowPipe, 60, nullptr, RefreshFlowPipe},
    {T::TimerPart, 670, nullptr, RefreshTimerPart, nullptr, nullptr, nullptr, {}, PrepareTimerPart},
};

// The types whose popup variant differs (see PopupRule); a refresh handler asks with the window's
// DisplayContext whether it draws on a popup.
constexpr std::pair<PartType, PopupRule> kPopupRules[] = {
    {T::Meter, PopupRule::PlainNeedle},           {T::GifDisplay, PopupRule::OwnPasses},
    {T::PictureDisplay, PopupRule::ClampPicture}, {T::XyChart, PopupRule::OwnPasses},
    {T::TrendChart, PopupRule::OwnPasses},        {T::AlarmDisplay, PopupRule::OwnPasses},
};

// Codes the design tool writes that the simulator leaves to the engine: only their line counts.
struct LineCountRow {
    int firstCode, lastCode, lines;
};
constexpr LineCountRow kOtherLineCounts[] = {
    {5, 5, 20},   {34, 34, 50}, {50, 55, 20}, {56, 56, 30},
    {57, 57, 20}, {58, 58, 30}, {59, 61, 20}, {77, 77, 100},
};
constexpr int kOtherTypesLineCount = 670;

// The rows by code, for the lookups of every refresh tick.
const std::array<const PartTypeRow*, kPartTypeCodes>& RowsByCode() {
    static const auto table = [] {
        std::array<const PartTypeRow*, kPartTypeCodes> byCode{};
        for (const PartTypeRow& row : kRows) byCode[static_cast<std::size_t>(CodeOf(row.type))] = &row;
        return byCode;
    }();
    return table;
}

}  // namespace

const PartTypeRow* FindPartType(int code) {
    if (code < 0 || code >= kPartTypeCodes) return nullptr;
    return RowsByCode()[static_cast<std::size_t>(code)];
}

PopupRule PopupRuleOf(int code) {
    for (auto [type, rule] : kPopupRules)
        if (CodeOf(type) == code) return rule;
    return PopupRule::Same;
}

std::span<const PartTypeRow> PartTypeRows() {
    return kRows;
}

int PartLineCount(int code) {
    if (const PartTypeRow* row = FindPartType(code)) return row->lineCount;
    for (const LineCountRow& row : kOtherLineCounts)
        if (code >= row.firstCode && code <= row.lastCode) return row.lines;
    return kOtherTypesLineCount;
}

}  // namespace sim
