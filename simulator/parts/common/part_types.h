#pragma once
// Every part type the simulator handles, one line each: its name and its type code, in code order.
// The type's folder defines its row `sim::rows::<Name>` (common/part_row.h); the registry collects the
// rows from this list, and PartType is made from it. Adding a type is its folder and one line here.

#define HMI_PART_TYPES(TYPE)      \
    TYPE(BitSwitch, 1)            \
    TYPE(WordSwitch, 2)           \
    TYPE(ScreenSwitch, 3)         \
    TYPE(FunctionSwitch, 4)       \
    TYPE(MultistateSwitch, 6)     \
    TYPE(MessageDisplay, 7)       \
    TYPE(NumericInput, 12)        \
    TYPE(AsciiInput, 13)          \
    TYPE(BitLamp, 14)             \
    TYPE(MultistateLamp, 15)      \
    TYPE(NumericDisplay, 16)      \
    TYPE(AsciiDisplay, 17)        \
    TYPE(Meter, 19)               \
    TYPE(TimeDisplay, 20)         \
    TYPE(DateDisplay, 21)         \
    TYPE(WeekDisplay, 22)         \
    TYPE(DynamicShape, 23)        \
    TYPE(DynamicShapeSized, 24)   \
    TYPE(GifDisplay, 25)          \
    TYPE(PictureDisplay, 26)      \
    TYPE(GraphicsMove, 27)        \
    TYPE(BarGraph, 28)            \
    TYPE(XyChart, 30)             \
    TYPE(TrendChart, 31)          \
    TYPE(AlarmDisplay, 32)        \
    TYPE(AlarmBar, 33)            \
    TYPE(CombinationKey, 78)      \
    TYPE(FlowPipe, 79)            \
    TYPE(TimerPart, 81)
