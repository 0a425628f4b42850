// The parts the builder makes, read the way the simulator reads them: the configuration split by the
// part type's line count (a line written past it would be lost), and the pictures by dotted paths.

#include "tools/projectbuilder/parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/model/variant.h"
#include "simulator/memory/register_address.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/common/condition_lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/multistate_switch/lines.h"
#include "simulator/parts/registry.h"
#include "simulator/parts/screen_switch/lines.h"
#include "simulator/parts/word_switch/lines.h"
#include "simulator/project/part_config.h"

namespace projectbuilder {
namespace {

// The lines of `part` as the simulator loads them for its type code.
sim::PartConfig Lines(const engine::DrawObject& part) {
    // Load keeps only as many lines as the type code registers. A line written past that count
    // would be dropped here, so the checks read what the simulator would read.
    sim::PartConfig config;
    config.Load(part.ConfigText(), sim::PartLineCount(part.TypeCode()));
    return config;
}

// Number of CR LF separated lines the text holds.
int WrittenLines(const std::string& text) {
    // "a\r\nb\r\n" gives 2; a last line with no CR LF after it is not counted. The next search
    // starts at at + 2 so no pair is counted twice.
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

// One expected line: its index and the exact text the part must hold there.
struct LineCase {
    int line;
    std::string expected;
};

// Loads the lines once, then compares each case; the message names the part and the line so a
// failure is easy to place.
void ExpectLines(const engine::DrawObject& part, const std::vector<LineCase>& cases) {
    const sim::PartConfig config = Lines(part);
    for (const auto& c : cases)
        EXPECT_EQ(config.Line(c.line), c.expected) << part.Name() << " line " << c.line;
}

std::string Text(const engine::DrawObject& part, const std::string& path) {
    auto value = part.GetProperty(path);
    return value ? engine::VariantText(*value) : "<none: " + path + ">";
}

// Four distinct colour numbers, so each colour line can be traced to the off or on picture and to
// its back or text colour.
const Picture kOff{.text = "OFF", .backColor = 111, .textColor = 222};
const Picture kOn{.text = "ON", .backColor = 333, .textColor = 444};

TEST(BitLamp, LinesAtTheirNumbers) {
    auto lamp = BitLamp({.frame = {.name = "L", .rect = {10, 20, 30, 40}},
                         .address = {.link = 1, .station = 3, .registerName = "D", .addressText = "100"},
                         .bitSource = 1,
                         .bitNumber = 3,
                         .off = kOff,
                         .on = kOn,
                         .blinkOn = true});
    using L = sim::BitLampLines;
    using Show = sim::ConditionLines;
    // 14 is the bit lamp's type code, the same code the demo's Lamp1 carries.
    EXPECT_EQ(lamp->TypeCode(), 14);
    // The off picture's backColor 111 and textColor 222 land on kOffColour and kOffSecondColour.
    // blinkOn true sets only kOnBlink. With no frame.show given, both show lines read 0.
    ExpectLines(*lamp, {
                           {L::kGroup + sim::kGroupLink, "1"},
                           {L::kGroup + sim::kGroupStation, "3"},
                           {L::kGroup + sim::kGroupRegister, "D"},
                           {L::kGroup + sim::kGroupAddress, "100"},  // the bit's group
                           {L::kBitSource, "1"},
                           {L::kBitNumber, "3"},  // bit 3 of a 16-bit word
                           {L::kOffColour, "111"},
                           {L::kOffSecondColour, "222"},
                           {L::kOffBlink, "0"},  // OFF picture, not blinking
                           {L::kOnColour, "333"},
                           {L::kOnSecondColour, "444"},
                           {L::kOnBlink, "1"},  // ON picture, blinking
                           {Show::kByBit, "0"},
                           {Show::kByLevel, "0"},  // always shown
                       });
}

TEST(BitSwitch, WriteAndMonitorGroupsByMonitorChoice) {
    using O = BitSwitchOptions;
    using L = sim::BitSwitchLines;
    // PanelAddress("LB", 5) gives link 0, register LB and address 5, as the write group lines
    // show. `other` uses link 2 so its lines cannot be mistaken for the write address.
    const Address write = PanelAddress("LB", 5), other = {.link = 2, .registerName = "M", .addressText = "9"};
    // One monitor choice and the monitor lines it must produce.
    struct Case {
        O::Monitor monitor;
        std::string flag, same, monitorLink, monitorName, monitorAddress;
    } cases[] = {
        {O::kMonitorWriteAddress, "1", "1", "0", "LB", "5"},  // the monitor group repeats the write address
        {O::kMonitorOther, "1", "0", "2", "M", "9"},
        {O::kNoMonitor, "0", "0", "0", "", ""},
    };
    // kMonitorWriteAddress sets both flags and copies the write address into the monitor group.
    // kMonitorOther writes `other`. kNoMonitor leaves the monitor group empty apart from link 0.
    for (const auto& c : cases) {
        // The monitor value is added to the name so each case's part has its own name.
        auto part = BitSwitch({.frame = {.name = "S" + std::to_string(c.monitor)},
                               .function = O::kMomentary,
                               .write = write,
                               .monitor = c.monitor,
                               .monitorAddress = other,
                               .off = kOff,
                               .on = kOn});
        // Type code 1 for a bit switch; kMomentary is written as function 2.
        EXPECT_EQ(part->TypeCode(), 1);
        ExpectLines(*part, {{L::kFunction, "2"},
                            {L::kMonitorFlag, c.flag},
                            {L::kMonitorIsWrite, c.same},
                            {L::kWriteGroup + sim::kGroupLink, "0"},
                            {L::kWriteGroup + sim::kGroupRegister, "LB"},
                            {L::kWriteGroup + sim::kGroupAddress, "5"},
                            {L::kMonitorGroup + sim::kGroupLink, c.monitorLink},
                            {L::kMonitorGroup + sim::kGroupRegister, c.monitorName},
                            {L::kMonitorGroup + sim::kGroupAddress, c.monitorAddress}});
    }
}

TEST(Parts, TouchConditionLinesByType) {
    // An interlock on LB7 requiring state 0, user level 3, and a notification that writes 1 to
    // LB8.
    const TouchCondition touch{.byBit = true,
                               .bit = PanelAddress("LB", 7),
                               .bitState = 0,
                               .byLevel = true,
                               .level = 3,
                               .notify = true,
                               .notifyBit = PanelAddress("LB", 8),
                               .notifyValue = 1};
    // A part, its expected type code, and the TouchLines table that gives where this type's touch
    // lines sit.
    struct Case {
        std::unique_ptr<engine::DrawObject> part;
        int type;
        const sim::TouchLines& at;
    };
    // Bit, word, screen and function switches share kButtonTouchLines; the multistate switch has
    // its own offsets.
    Case cases[] = {
        {BitSwitch({.frame = {.name = "bit"}, .off = kOff, .on = kOn, .touch = touch}), 1,
         sim::kButtonTouchLines},
        {WordSwitch({.frame = {.name = "word"}, .face = kOff, .touch = touch}), 2, sim::kButtonTouchLines},
        {ScreenSwitch({.frame = {.name = "screen"}, .face = kOff, .touch = touch}), 3,
         sim::kButtonTouchLines},
        {FunctionKey({.frame = {.name = "function"}, .face = kOff, .touch = touch}), 4,
         sim::kButtonTouchLines},
        {MultistateSwitch({.frame = {.name = "multi"}, .pictures = {kOff, kOn}, .touch = touch}), 6,
         sim::MultistateSwitchLines::kTouch},
    };
    // The same touch values must appear at each type's own offsets.
    for (const auto& c : cases) {
        EXPECT_EQ(c.part->TypeCode(), c.type);
        ExpectLines(*c.part, {{c.at.interlock, "1"},
                              {c.at.requiredBit, "0"},
                              {c.at.byLevel, "1"},
                              {c.at.requiredLevel, "3"},
                              {c.at.interlockGroup + sim::kGroupRegister, "LB"},
                              {c.at.interlockGroup + sim::kGroupAddress, "7"},
                              {c.at.notify, "1"},
                              {c.at.notifyValue, "1"},
                              {c.at.notifyGroup + sim::kGroupRegister, "LB"},
                              {c.at.notifyGroup + sim::kGroupAddress, "8"}});
    }

    // A copy of `touch` with the notification turned off, the form the combination key accepts.
    TouchCondition keyTouch = touch;
    keyTouch.notify = false;
    auto key = CombinationKey({.frame = {.name = "combo"}, .face = kOff, .touch = keyTouch});
    const sim::TouchLines& keyLines = sim::CombinationKeyLines::kTouch;
    // Only the interlock and level lines are checked for the combination key, since it takes no
    // notification.
    EXPECT_EQ(key->TypeCode(), 78);
    ExpectLines(*key, {{keyLines.interlock, "1"},
                       {keyLines.requiredBit, "0"},
                       {keyLines.byLevel, "1"},
                       {keyLines.requiredLevel, "3"},
                       {keyLines.interlockGroup + sim::kGroupRegister, "LB"},
                       {keyLines.interlockGroup + sim::kGroupAddress, "7"}});
    // The same key with notify set is refused with invalid_argument.
    EXPECT_THROW(CombinationKey({.frame = {.name = "combo"}, .face = kOff, .touch = touch}),
                 std::invalid_argument);
}

TEST(Parts, OwnLinesOfTheButtons) {
    // Each option gets its own value so that every line below can be traced to one field.
    auto word = WordSwitch({.frame = {.name = "w"},
                            .function = WordSwitchOptions::kAdd,
                            .dataType = 2,
                            .constant = "5",
                            .minimum = "-10",
                            .maximum = "10",
                            .fractionDigits = 1,
                            .write = PanelAddress("LW", 21),
                            .face = kOff,
                            .blink = true});
    using Word = sim::WordSwitchLines;
    // kAdd is written as function 3. The constant and limits are written as given, including the
    // sign of "-10"; the face's colours fill kColour and kSecondColour.
    ExpectLines(*word, {{Word::kFunction, "3"},
                        {Word::kDataType, "2"},
                        {Word::kConstant, "5"},
                        {Word::kMinimum, "-10"},
                        {Word::kMaximum, "10"},
                        {Word::kFractionDigits, "1"},
                        {Word::kWriteGroup + sim::kGroupLink, "0"},
                        {Word::kWriteGroup + sim::kGroupRegister, "LW"},
                        {Word::kWriteGroup + sim::kGroupAddress, "21"},
                        {Word::kColour, "111"},
                        {Word::kSecondColour, "222"},
                        {Word::kBlink, "1"}});

    // kGoToClosingPopup is written as function 2, next to the target screen 7.
    auto screen = ScreenSwitch({.frame = {.name = "s"},
                                .function = ScreenSwitchOptions::kGoToClosingPopup,
                                .target = 7,
                                .face = kOff,
                                .blink = true});
    using Screen = sim::ScreenSwitchLines;
    ExpectLines(*screen, {{Screen::kFunction, "2"},
                          {Screen::kTarget, "7"},
                          {Screen::kColour, "111"},
                          {Screen::kSecondColour, "222"},
                          {Screen::kBlink, "1"}});

    // A set-bit action on LB3, followed by a screen-jump action with value 4 and mode 2.
    auto key =
        CombinationKey({.frame = {.name = "c"},
                        .actions = {{.type = CombinationAction::kSetBit, .address = PanelAddress("LB", 3)},
                                    {.type = CombinationAction::kScreenJump, .value = "4", .mode = "2"}},
                        .face = kOff});
    // Action 1 sits one stride past action 0.
    using Key = sim::CombinationKeyLines;
    // Action k's fields sit at the base line plus k·kActionStride. kSetBit writes type 0 and
    // kScreenJump writes type 3.
    ExpectLines(*key, {{Key::kActionCount, "2"},
                       {Key::kActionType, "0"},
                       {Key::kActionGroup + sim::kGroupRegister, "LB"},
                       {Key::kActionGroup + sim::kGroupAddress, "3"},
                       {Key::kActionType + Key::kActionStride, "3"},
                       {Key::kActionValue + Key::kActionStride, "4"},
                       {Key::kActionMode + Key::kActionStride, "2"}});
    // Nine actions are refused; EveryLineWrittenFitsTheType builds one with eight, which is
    // accepted.
    EXPECT_THROW(
        CombinationKey({.frame = {.name = "c"}, .actions = std::vector<CombinationAction>(9), .face = kOff}),
        std::invalid_argument);
}

TEST(MultistateLamp, StateCountWordSizeAndOnePicturePerState) {
    // Five pictures that differ only in their text.
    std::vector<Picture> pictures;
    for (int k = 0; k < 5; ++k) pictures.push_back({.text = "state " + std::to_string(k)});
    auto lamp = MultistateLamp({.frame = {.name = "M", .rect = {5, 6, 70, 30}},
                                .address = PanelAddress("LW", 21),
                                .wordSize = 1,
                                .pictures = pictures});
    // 15 is the multistate lamp's type code.
    EXPECT_EQ(lamp->TypeCode(), 15);
    using L = sim::MultistateLines;
    // The state count equals the number of pictures, 5, and the state word is read from LW21.
    ExpectLines(*lamp, {{L::kStateCount, "5"},
                        {L::kWordSize, "1"},
                        {L::kStateGroup + sim::kGroupLink, "0"},
                        {L::kStateGroup + sim::kGroupRegister, "LW"},
                        {L::kStateGroup + sim::kGroupAddress, "21"}});
    // Picture k becomes SHAPEk with its text. Only SHAPE0 starts visible, and every picture takes
    // the frame's left of 5 and width of 70.
    for (int k = 0; k < 5; ++k) {
        const std::string shape = "SHAPE" + std::to_string(k);
        EXPECT_EQ(Text(*lamp, shape + ".txt1.text"), "state " + std::to_string(k));
        EXPECT_EQ(Text(*lamp, shape + ".visible"), k == 0 ? "1" : "0") << shape;
        EXPECT_EQ(Text(*lamp, shape + ".rc2.left"), "5");
        EXPECT_EQ(Text(*lamp, shape + ".rc2.width"), "70");
    }
    // No picture exists past the last state.
    EXPECT_FALSE(lamp->GetProperty("SHAPE5.visible"));

    // An empty picture list and a list of 33 pictures are both refused.
    EXPECT_THROW(MultistateLamp({.frame = {.name = "none"}}), std::invalid_argument);
    EXPECT_THROW(MultistateLamp({.frame = {.name = "many"}, .pictures = std::vector<Picture>(33)}),
                 std::invalid_argument);
}

TEST(Parts, PicturesCarryTheirLookAndTheShowConditionItsLines) {
    // A non-ASCII name, an ellipse frame, and a show condition on LB9 in state 0.
    auto lamp = BitLamp({.frame = {.name = "灯",
                                   .rect = {40, 80, 80, 80},
                                   .shape = Shape::Ellipse,
                                   .show = {.byBit = true, .bit = PanelAddress("LB", 9), .bitState = 0}},
                         .address = PanelAddress("LB", 10),
                         .off = kOff,
                         .on = kOn});
    // The name is held as code-page bytes, not UTF-8.
    EXPECT_EQ(lamp->Name(), "\xB5\xC6");  // the code page form of the name
    // SHAPE1 is the on picture: kOn's textColor 444 becomes the text's fontcolor, and its
    // backColor 333 becomes rc2.backColor.
    EXPECT_EQ(Text(*lamp, "SHAPE1.txt1.text"), "ON");
    EXPECT_EQ(Text(*lamp, "SHAPE1.txt1.fontcolor"), "444");
    EXPECT_EQ(Text(*lamp, "SHAPE1.rc2.backColor"), "333");
    // Shape::Ellipse is written as rc2.kind "ellipse", and the frame's top of 80 as rc2.top.
    EXPECT_EQ(Text(*lamp, "SHAPE1.rc2.kind"), "ellipse");
    EXPECT_EQ(Text(*lamp, "SHAPE1.rc2.top"), "80");
    // The off picture, SHAPE0, is the one visible at the start.
    EXPECT_EQ(Text(*lamp, "SHAPE0.visible"), "1");
    EXPECT_EQ(Text(*lamp, "SHAPE1.visible"), "0");
    using Show = sim::ConditionLines;
    // byBit is 1 and byLevel is 0 because only the bit condition was given; the condition's
    // address fills the group at kBitGroup.
    ExpectLines(*lamp, {{Show::kByBit, "1"},
                        {Show::kBitState, "0"},
                        {Show::kByLevel, "0"},
                        {Show::kBitGroup + sim::kGroupLink, "0"},
                        {Show::kBitGroup + sim::kGroupRegister, "LB"},
                        {Show::kBitGroup + sim::kGroupAddress, "9"}});
}

TEST(Parts, EveryLineWrittenFitsTheType) {
    // One part of each type with options left at their defaults, except the combination key, which
    // has the most actions accepted (eight).
    std::unique_ptr<engine::DrawObject> parts[] = {
        BitLamp({.frame = {.name = "a"}, .off = kOff, .on = kOn}),
        MultistateLamp({.frame = {.name = "b"}, .pictures = {kOff}}),
        BitSwitch({.frame = {.name = "c"}, .off = kOff, .on = kOn}),
        WordSwitch({.frame = {.name = "d"}, .face = kOff}),
        ScreenSwitch({.frame = {.name = "e"}, .face = kOff}),
        FunctionKey({.frame = {.name = "f"}, .face = kOff}),
        MultistateSwitch({.frame = {.name = "g"}, .pictures = {kOff}}),
        CombinationKey({.frame = {.name = "h"}, .actions = std::vector<CombinationAction>(8), .face = kOff}),
    };
    // No part may write more CR LF lines than its type's line count, since the loader would drop
    // the extra ones.
    for (const auto& part : parts)
        EXPECT_LE(WrittenLines(part->ConfigText()), sim::PartLineCount(part->TypeCode())) << part->Name();
}

}  // namespace
}  // namespace projectbuilder
