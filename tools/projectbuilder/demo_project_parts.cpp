/*
 * Connects the part entries of a screen table to the part builders. Each ReadOptions names the
 * JSON keys of one option struct. A table maps each builder name to a reader that fills a
 * value-initialised options struct and hands it to the builder. TablePart finds the kind by exact
 * name and runs that reader over the entry's Fields. Nested structs such as "format", "range" or
 * "limits" get a Fields of their own that refuses unknown keys inside them. Unknown keys of the
 * entry itself are left for the caller's Finish.
 */
#include "tools/projectbuilder/demo_project_parts.h"

#include "simulator/parts/meter/lines.h"
#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/chart_parts.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/parts.h"

namespace projectbuilder {

// The readers of the option structs, one line of keys per member group, in the structs' order.

void ReadOptions(Fields& f, ShowCondition& o) {
    // Each call reads its key only when the key is present, so absent keys keep the members'
    // defaults. The same holds for every reader below.
    f("byBit", o.byBit)("bit", o.bit)("bitState", o.bitState)("byLevel", o.byLevel)("level", o.level);
}

void ReadOptions(Fields& f, TouchCondition& o) {
    // These are the five condition keys of ShowCondition, followed by the notify settings.
    f("byBit", o.byBit)("bit", o.bit)("bitState", o.bitState)("byLevel", o.byLevel)("level", o.level);
    f("notify", o.notify)("notifyBit", o.notifyBit)("notifyValue", o.notifyValue);
}

void ReadOptions(Fields& f, BitLampOptions& o) {
    // A value of the wrong form throws as soon as its call runs, naming the path, before any later
    // key in the chain is read.
    f("address", o.address)("bitSource", o.bitSource)("bitNumber", o.bitNumber)("off", o.off)("on", o.on);
    f("blinkOff", o.blinkOff)("blinkOn", o.blinkOn);
}

void ReadOptions(Fields& f, MultistateLampOptions& o) {
    f("address", o.address)("wordSize", o.wordSize)("pictures", o.pictures);
}

void ReadOptions(Fields& f, BitSwitchOptions& o) {
    using O = BitSwitchOptions;
    // Choice maps each name to the struct's code. An absent "function" keeps the default, and a
    // misspelt name fails with all four names listed.
    f.Choice("function", o.function,
             {{"setOn", O::kSetOn}, {"setOff", O::kSetOff}, {"momentary", O::kMomentary}, {"invert", O::kInvert}});
    // The monitor member is read through an int copy because Choice writes an int. The copy starts
    // from the member, so an absent key keeps its value. For example, "writeAddress" becomes
    // O::kMonitorWriteAddress through the cast below.
    int monitor = o.monitor;
    f.Choice("monitor", monitor,
             {{"none", O::kNoMonitor}, {"writeAddress", O::kMonitorWriteAddress}, {"other", O::kMonitorOther}});
    o.monitor = static_cast<O::Monitor>(monitor);
    // The remaining keys take the form that their members' types choose through the Into
    // overloads.
    f("write", o.write)("monitorAddress", o.monitorAddress)("off", o.off)("on", o.on);
    f("blinkOff", o.blinkOff)("blinkOn", o.blinkOn)("touch", o.touch);
}

void ReadOptions(Fields& f, WordSwitchOptions& o) {
    using O = WordSwitchOptions;
    // Names are matched exactly, case included, so "EnterValue" is refused with the list of all
    // five names.
    f.Choice("function", o.function,
             {{"setConstant", O::kSetConstant},
              {"enterValue", O::kEnterValue},
              {"enterPassword", O::kEnterPassword},
              {"add", O::kAdd},
              {"subtract", O::kSubtract}});
    f("dataType", o.dataType)("constant", o.constant)("minimum", o.minimum)("maximum", o.maximum);
    f("fractionDigits", o.fractionDigits)("write", o.write)("face", o.face)("blink", o.blink)("touch", o.touch);
}

void ReadOptions(Fields& f, ScreenSwitchOptions& o) {
    using O = ScreenSwitchOptions;
    // "goToClosingPopup" and "closePopup" are separate codes, and each must be spelt out in full.
    f.Choice("function", o.function,
             {{"goTo", O::kGoTo}, {"back", O::kBack}, {"goToClosingPopup", O::kGoToClosingPopup},
              {"closePopup", O::kClosePopup}});
    f("target", o.target)("setsLevel", o.setsLevel)("askPassword", o.askPassword)("face", o.face);
    f("blink", o.blink)("touch", o.touch);
}

void ReadOptions(Fields& f, FunctionKeyOptions& o) {
    // Here "function" is not read through Choice, so the member's type decides what form it takes.
    f("function", o.function)("face", o.face)("blink", o.blink)("touch", o.touch);
}

void ReadOptions(Fields& f, MultistateSwitchOptions& o) {
    // These are the address, wordSize and pictures keys of MultistateLamp, plus a touch condition.
    f("address", o.address)("wordSize", o.wordSize)("pictures", o.pictures)("touch", o.touch);
}

void ReadOptions(Fields& f, CombinationAction& o) {
    using O = CombinationAction;
    f.Choice("type", o.type,
             {{"setBit", O::kSetBit}, {"resetBit", O::kResetBit}, {"invertBit", O::kInvertBit},
              {"screenJump", O::kScreenJump}, {"setData", O::kSetData}, {"userInput", O::kUserInput}});
    // One action object holds its type by name together with its value, mode and address.
    f("value", o.value)("mode", o.mode)("address", o.address);
}

void ReadOptions(Fields& f, CombinationKeyOptions& o) {
    // Each action in "actions" is read with CombinationAction's reader in a nested Fields, so a
    // stray key inside one action is refused with that action's list index in the path.
    f("actions", o.actions)("face", o.face)("blink", o.blink)("touch", o.touch);
}

void ReadOptions(Fields& f, NumberFormat& o) {
    // The numeric display and the numeric input share these keys through their "format" object.
    f("dataType", o.dataType)("displayType", o.displayType)("totalDigits", o.totalDigits);
    f("fractionDigits", o.fractionDigits)("scaling", o.scaling)("gain", o.gain)("offset", o.offset);
    f("padding", o.padding);
}

void ReadOptions(Fields& f, RangeColours& o) {
    // Both the fixed limits and the limit registers are read whatever "fromRegisters" says. The
    // builder always writes low and high, and adds the register groups only when fromRegisters is
    // true.
    f("enabled", o.enabled)("fromRegisters", o.fromRegisters)("low", o.low)("high", o.high);
    f("lowRegister", o.lowRegister)("highRegister", o.highRegister)("lowText", o.lowText)("lowBack", o.lowBack);
    f("highText", o.highText)("highBack", o.highBack)("normalText", o.normalText)("normalBack", o.normalBack);
}

void ReadOptions(Fields& f, NumericDisplayOptions& o) {
    // "face" is a Picture: either a caption alone or an object, each starting from the table's
    // face.
    f("address", o.address)("format", o.format)("range", o.range)("face", o.face);
}

void ReadOptions(Fields& f, InputLimits& o) {
    f("check", o.check)("fromRegisters", o.fromRegisters)("lower", o.lower)("upper", o.upper);
    f("lowerRegister", o.lowerRegister)("upperRegister", o.upperRegister);
}

void ReadOptions(Fields& f, NumericInputOptions& o) {
    // "monitorAddress" is accepted even when "monitor" is false, but the builder then writes no
    // monitor group.
    f("write", o.write)("monitor", o.monitor)("monitorAddress", o.monitorAddress)("format", o.format);
    f("limits", o.limits)("touch", o.touch)("face", o.face);
}

void ReadOptions(Fields& f, AsciiDisplayOptions& o) {
    // "length" must be at least 1, because the builder refuses 0.
    f("address", o.address)("length", o.length)("highByteFirst", o.highByteFirst)("face", o.face);
}

void ReadOptions(Fields& f, AsciiInputOptions& o) {
    f("write", o.write)("length", o.length)("highByteFirst", o.highByteFirst)("monitor", o.monitor);
    f("touch", o.touch)("face", o.face);
}

void ReadOptions(Fields& f, MessageText& o) {
    // "step" counts pixels and must be at least 1, because the builder stores it minus one.
    f("text", o.text)("textColor", o.textColor)("fontSize", o.fontSize)("step", o.step);
    // The scrolling names map to MessageText's codes, and an absent key keeps the default.
    f.Choice("scrolling", o.scrolling,
             {{"none", MessageText::kNoScroll}, {"right", MessageText::kScrollRight},
              {"left", MessageText::kScrollLeft}});
}

void ReadOptions(Fields& f, MessageDisplayOptions& o) {
    // The builder requires "messages" to hold 1 to kMaxMessages entries, each an object read by
    // MessageText's reader.
    f("address", o.address)("valueWidth", o.valueWidth)("messages", o.messages)("backColor", o.backColor);
}

void ReadOptions(Fields& f, ClockDisplayOptions& o) {
    // TimeDisplay and DateDisplay both use this struct, and so take the same keys.
    f("format", o.format)("face", o.face);
}

void ReadOptions(Fields& f, WeekDisplayOptions& o) {
    f("texts", o.texts)("blink", o.blink)("blinkColour", o.blinkColour)("secondColour", o.secondColour);
    f("face", o.face);
}

void ReadOptions(Fields& f, FrameFile& o) {
    f("file", o.file)("frameIndex", o.frameIndex);
}

void ReadOptions(Fields& f, PictureDisplayOptions& o) {
    f("mode", o.mode)("wordSize", o.wordSize)("address", o.address)("steps", o.steps)("frames", o.frames);
}

void ReadOptions(Fields& f, GifDisplayOptions& o) {
    f("frames", o.frames);
}

void ReadOptions(Fields& f, BarGraphOptions& o) {
    f("address", o.address)("dataType", o.dataType)("direction", o.direction)("centreMode", o.centreMode);
    f("minimum", o.minimum)("maximum", o.maximum)("centre", o.centre)("alarmColours", o.alarmColours);
    f("low", o.low)("high", o.high)("front", o.front)("back", o.back)("lowFront", o.lowFront);
    f("lowBack", o.lowBack)("highFront", o.highFront)("highBack", o.highBack)("background", o.background);
    f("frameColour", o.frameColour);
}

void ReadOptions(Fields& f, MeterOptions& o) {
    f("address", o.address)("dataType", o.dataType)("minimum", o.minimum)("maximum", o.maximum)("zero", o.zero);
    f("dial", o.dial)("direction", o.direction)("needleColour", o.needleColour);
    f("popupNeedleColour", o.popupNeedleColour)("faceColour", o.faceColour);
    using L = sim::MeterLines;
    // The style names map to codes taken from the meter part's own line header, sim::MeterLines.
    f.Choice("style", o.style,
             {{"thinLine", L::kThinLine}, {"wideLine", L::kWideLine}, {"diamond", L::kDiamond},
              {"triangle", L::kTriangle}, {"flaggedLine", L::kFlaggedLine}});
}

void ReadOptions(Fields& f, FlowPipeOptions& o) {
    f("control", o.control)("segments", o.segments)("speed", o.speed)("direction", o.direction);
    f("front", o.front)("back", o.back)("highFront", o.highFront)("highBack", o.highBack);
}

void ReadOptions(Fields& f, DynamicShapeOptions& o) {
    // DynamicCircle and DynamicRectangle both read their options through this reader.
    f("address", o.address)("position", o.position)("size", o.size)("valueWidth", o.valueWidth);
    f("fixedCorner", o.fixedCorner)("colour", o.colour);
}

void ReadOptions(Fields& f, GraphicsMoveOptions& o) {
    f("address", o.address)("valueWidth", o.valueWidth)("mode", o.mode)("a", o.a)("b", o.b)("c", o.c)("d", o.d);
    f("pictures", o.pictures);
}

void ReadOptions(Fields& f, ChartPenOptions& o) {
    f("minimum", o.minimum)("maximum", o.maximum)("color", o.color);
}

void ReadOptions(Fields& f, ChartOptions& o) {
    f("xy", o.xy)("values", o.values)("dataType", o.dataType)("enable", o.enable)("clear", o.clear);
    f("pens", o.pens)("points", o.points)("period", o.period)("fromRight", o.fromRight);
    f("minimum", o.minimum)("maximum", o.maximum)("xMinimum", o.xMinimum)("xMaximum", o.xMaximum);
    f("backColor", o.backColor)("verticalMajor", o.verticalMajor)("verticalMinor", o.verticalMinor);
    f("horizontalMajor", o.horizontalMajor)("horizontalMinor", o.horizontalMinor)("gridColor", o.gridColor);
}

void ReadOptions(Fields& f, DiscreteAlarm& o) {
    f("message", o.message)("inUse", o.inUse);
}

void ReadOptions(Fields& f, AnalogAlarmLevel& o) {
    f("inUse", o.inUse)("message", o.message)("limit", o.limit)("fraction", o.fraction);
}

void ReadOptions(Fields& f, AnalogAlarm& o) {
    f("dataType", o.dataType)("levels", o.levels);
}

void ReadOptions(Fields& f, AlarmTablesOptions& o) {
    f("discreteFirst", o.discreteFirst)("discreteScanTime", o.discreteScanTime)("discrete", o.discrete);
    f("analogFirst", o.analogFirst)("analogScanTime", o.analogScanTime)("analog", o.analog);
}

void ReadOptions(Fields& f, AlarmDisplayOptions& o) {
    f("rows", o.rows)("dateColumn", o.dateColumn)("timeColumn", o.timeColumn)("textColor", o.textColor);
    f("backColor", o.backColor);
}

void ReadOptions(Fields& f, AlarmBarOptions& o) {
    f("step", o.step)("direction", o.direction)("face", o.face);
}

namespace {

using Made = std::unique_ptr<engine::DrawObject>;

// Reads the options of one kind (the frame from the entry itself) and builds the part.
template <class Options, Made (*Build)(const Options&)>
Made ReadAndBuild(Fields& f) {
    // Value-initialised, so members without a default initialiser start at zero, and keys missing
    // from the entry leave these values in place.
    Options options{};
    // Only option structs with a frame member read the frame keys. For any other struct, "name",
    // "rect", "shape" or "show" in the entry stay unread and are refused once the caller finishes
    // the entry.
    if constexpr (requires { options.frame; }) {
        PartFrame& frame = options.frame;
        // The frame keys sit in the entry itself, next to the option keys, not in a nested object.
        f("name", frame.name)("rect", frame.rect)("shape", frame.shape)("show", frame.show);
    }
    // The frame is read before the options, so a bad frame value is the first error reported.
    ReadOptions(f, options);
    // Finish is not called here. The caller's Fields for the entry has to be finished after this
    // returns for misspelt keys to be refused.
    return Build(options);
}

// A row pairs the kind name an entry is matched against with the reader that builds that part.
struct PartKind {
    std::string_view name;
    Made (*read)(Fields&);
};

// Some names share an options struct, such as TimeDisplay and DateDisplay, but every row has its
// own builder.
constexpr PartKind kPartKinds[] = {
    {"BitLamp", ReadAndBuild<BitLampOptions, BitLamp>},
    {"MultistateLamp", ReadAndBuild<MultistateLampOptions, MultistateLamp>},
    {"BitSwitch", ReadAndBuild<BitSwitchOptions, BitSwitch>},
    {"WordSwitch", ReadAndBuild<WordSwitchOptions, WordSwitch>},
    {"ScreenSwitch", ReadAndBuild<ScreenSwitchOptions, ScreenSwitch>},
    {"FunctionKey", ReadAndBuild<FunctionKeyOptions, FunctionKey>},
    {"MultistateSwitch", ReadAndBuild<MultistateSwitchOptions, MultistateSwitch>},
    {"CombinationKey", ReadAndBuild<CombinationKeyOptions, CombinationKey>},
    {"NumericDisplay", ReadAndBuild<NumericDisplayOptions, NumericDisplay>},
    {"NumericInput", ReadAndBuild<NumericInputOptions, NumericInput>},
    {"AsciiDisplay", ReadAndBuild<AsciiDisplayOptions, AsciiDisplay>},
    {"AsciiInput", ReadAndBuild<AsciiInputOptions, AsciiInput>},
    {"MessageDisplay", ReadAndBuild<MessageDisplayOptions, MessageDisplay>},
    {"TimeDisplay", ReadAndBuild<ClockDisplayOptions, TimeDisplay>},
    {"DateDisplay", ReadAndBuild<ClockDisplayOptions, DateDisplay>},
    {"WeekDisplay", ReadAndBuild<WeekDisplayOptions, WeekDisplay>},
    {"PictureDisplay", ReadAndBuild<PictureDisplayOptions, PictureDisplay>},
    {"GifDisplay", ReadAndBuild<GifDisplayOptions, GifDisplay>},
    {"BarGraph", ReadAndBuild<BarGraphOptions, BarGraph>},
    {"Meter", ReadAndBuild<MeterOptions, Meter>},
    {"FlowPipe", ReadAndBuild<FlowPipeOptions, FlowPipe>},
    {"DynamicCircle", ReadAndBuild<DynamicShapeOptions, DynamicCircle>},
    {"DynamicRectangle", ReadAndBuild<DynamicShapeOptions, DynamicRectangle>},
    {"GraphicsMove", ReadAndBuild<GraphicsMoveOptions, GraphicsMove>},
    {"Chart", ReadAndBuild<ChartOptions, Chart>},
    {"AlarmTables", ReadAndBuild<AlarmTablesOptions, AlarmTables>},
    {"AlarmDisplay", ReadAndBuild<AlarmDisplayOptions, AlarmDisplay>},
    {"AlarmBar", ReadAndBuild<AlarmBarOptions, AlarmBar>},
};

}  // namespace

std::unique_ptr<engine::DrawObject> TablePart(std::string_view kind, Fields& fields) {
    // A linear search by exact, case-sensitive name. With unique names, the order of the rows does
    // not affect the result.
    for (const PartKind& k : kPartKinds)
        if (k.name == kind) return k.read(fields);
    // No key has been taken for an unknown kind, so the caller can report the kind before reading
    // anything else.
    return nullptr;
}

}  // namespace projectbuilder
