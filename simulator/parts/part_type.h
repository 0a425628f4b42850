#pragma once
// The part type codes: the engine's TypeCode of a part object selects its configuration line count,
// its register reads, its refresh handler and, for the touchable types, its press handler. Every other
// code is drawn by the engine alone.

namespace sim {

enum class PartType : int {
    BitSwitch = 1,
    WordSwitch = 2,
    ScreenSwitch = 3,
    FunctionSwitch = 4,
    MultistateSwitch = 6,
    MessageDisplay = 7,
    NumericInput = 12,
    AsciiInput = 13,
    BitLamp = 14,
    MultistateLamp = 15,
    NumericDisplay = 16,
    AsciiDisplay = 17,
    Meter = 19,
    TimeDisplay = 20,
    DateDisplay = 21,
    WeekDisplay = 22,
    DynamicShape = 23,
    DynamicShapeSized = 24,
    GifDisplay = 25,
    PictureDisplay = 26,
    GraphicsMove = 27,
    BarGraph = 28,
    XyChart = 30,
    TrendChart = 31,
    AlarmDisplay = 32,
    AlarmBar = 33,
    CombinationKey = 78,
    FlowPipe = 79,
    TimerPart = 81,
};

// Type codes 0 to 99 have a part list each; a code outside is drawn but never listed.
inline constexpr int kPartTypeCodes = 100;

constexpr int CodeOf(PartType type) {
    return static_cast<int>(type);
}

}  // namespace sim
