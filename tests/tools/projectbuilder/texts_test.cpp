// The fixed-column texts and configuration lines the builder writes, read back through the project
// loaders: every value the builder takes must come back from the field the simulator reads.

#include "tools/projectbuilder/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "simulator/memory/register_address.h"
#include "simulator/project/part_config.h"
#include "simulator/project/project_settings.h"
#include "simulator/project/screen_table.h"
#include "tools/projectbuilder/project_texts.h"

namespace projectbuilder {
namespace {

TEST(ProjectSettingsBuilder, EveryValueComesBackThroughTheLoader) {
    // The two ports differ in every field, so a field written to the wrong port or the wrong
    // column shows up below.
    const PlcPort plc1{.portText = "C1",
                       .plcName = "FX3U",
                       .portIndex = 0,
                       .protocol = 12,
                       .model = 3,
                       .baudIndex = 4,
                       .parityIndex = 1,
                       .dataBitsIndex = 0,
                       .stopBitsIndex = 1,
                       .replyTimeout = 30,
                       .retryCount = 2};
    const PlcPort plc2{.portText = "C2",
                       .plcName = "S7-200",
                       .portIndex = 1,
                       .protocol = 4,
                       .model = 7,
                       .baudIndex = 7,
                       .parityIndex = 2,
                       .dataBitsIndex = 1,
                       .stopBitsIndex = 0,
                       .replyTimeout = 15,
                       .retryCount = 9};
    // Each setter returns the builder so the calls chain; Text() renders the settings into the
    // fixed-column form.
    const std::string text = ProjectSettingsBuilder()
                                 .StartScreen(17)
                                 .ScanTime(3)
                                 .BeepOff(true)
                                 .Password(1, "1111")
                                 .Password(8, "abcdefgh")
                                 .InitialUserLevel(4)
                                 .Orientation(1)
                                 .Plc(1, plc1)
                                 .Plc(2, plc2)
                                 .RecipeFlag(true)
                                 .Lock3Flag(true)
                                 .Text();
    // The text must have exactly the length the loader reads.
    EXPECT_EQ(text.size(), ProjectSettingsBuilder::kBytes);
    const sim::ProjectSettings s = sim::ReadProjectSettings(text);

    // The values are widened to long long so fields of different integer types can share one
    // table.
    struct Case {
        const char* field;
        long long expected;
        long long actual;
    } cases[] = {
        {"start screen", 17, s.startScreen}, {"scan time", 3, s.scanTime},
        {"beep off", 1, s.beepOff},          {"initial user level", 4, s.initialUserLevel},
        {"orientation", 1, s.orientation},   {"recipe flag", 1, s.recipeFlag},
        {"lock3 flag", 1, s.lock3Flag},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
    // Password(1, …) lands in passwords[0] and Password(8, …) in passwords[7], so level n goes to
    // index n − 1; levels that were not set read back empty.
    EXPECT_EQ(s.passwords[0], "1111");
    EXPECT_EQ(s.passwords[7], "abcdefgh");
    EXPECT_EQ(s.passwords[1], "");

    // Plc(1, …) is read back as ports[0] and Plc(2, …) as ports[1].
    for (int k = 0; k < 2; ++k) {
        const PlcPort& in = k == 0 ? plc1 : plc2;
        const sim::PlcLink& out = s.ports[static_cast<std::size_t>(k)];
        SCOPED_TRACE("PLC " + std::to_string(k + 1));
        EXPECT_EQ(out.portText, in.portText);
        EXPECT_EQ(out.plcName, in.plcName);
        EXPECT_EQ(out.portIndex, in.portIndex);
        EXPECT_EQ(out.protocol, in.protocol);
        EXPECT_EQ(out.model, in.model);
        EXPECT_EQ(out.baudIndex, in.baudIndex);
        EXPECT_EQ(out.parityIndex, in.parityIndex);
        EXPECT_EQ(out.dataBitsIndex, in.dataBitsIndex);
        EXPECT_EQ(out.stopBitsIndex, in.stopBitsIndex);
        EXPECT_EQ(out.replyTimeout, in.replyTimeout);
        EXPECT_EQ(out.retryCount, in.retryCount);
    }
}

TEST(ProjectSettingsBuilder, DefaultsGiveARunnableProject) {
    // A builder with no setters called must still produce settings the loader accepts.
    const sim::ProjectSettings s = sim::ReadProjectSettings(ProjectSettingsBuilder().Text());
    EXPECT_EQ(s.startScreen, 0);
    EXPECT_EQ(s.scanTime, 5);  // a zero period would stop the blink timer
    EXPECT_EQ(s.beepOff, 0);
    EXPECT_EQ(s.recipeFlag, 0);
    EXPECT_EQ(s.lock3Flag, 0);
}

// Each case sets one value the builder must refuse. The throw may come from the setter or from
// Text(), so both run inside EXPECT_THROW.
TEST(ProjectSettingsBuilder, RefusesWhatTheLoaderWouldReadDifferently) {
    struct Case {
        const char* what;
        std::function<void(ProjectSettingsBuilder&)> set;
    } cases[] = {
        {"start screen wider than its field", [](auto& b) { b.StartScreen(10000); }},
        {"negative scan time too wide", [](auto& b) { b.ScanTime(-1000); }},
        {"password with a space", [](auto& b) { b.Password(2, "12 34"); }},
        {"password of nine characters", [](auto& b) { b.Password(2, "123456789"); }},
        {"password level 0", [](auto& b) { b.Password(0, "1"); }},
        {"password level 9", [](auto& b) { b.Password(9, "1"); }},
        {"two-digit user level", [](auto& b) { b.InitialUserLevel(10); }},
        {"PLC 3", [](auto& b) { b.Plc(3, {}); }},
        {"PLC name with a space", [](auto& b) { b.Plc(1, {.plcName = "FX 3U"}); }},
        {"port text of three characters", [](auto& b) { b.Plc(2, {.portText = "COM"}); }},
        {"protocol wider than its field", [](auto& b) { b.Plc(1, {.protocol = 12345}); }},
    };
    // A new builder for each case, so a value refused earlier cannot affect a later case.
    for (const auto& c : cases) {
        ProjectSettingsBuilder builder;
        EXPECT_THROW(
            {
                c.set(builder);
                builder.Text();
            },
            std::invalid_argument)
            << c.what;
    }
}

TEST(ScreenRecordBuilder, BaseScreenAndPopupComeBackThroughTheLoader) {
    // With no Popup call the record reads back as a base screen.
    const sim::ScreenRecord base =
        sim::ReadScreenRecord(ScreenRecordBuilder().ScreenNumber(3).Attribute(12).Name("Main").Text());
    EXPECT_EQ(base.screenNumber, 3);
    EXPECT_EQ(base.attribute, 12);
    EXPECT_EQ(base.name, "Main");
    EXPECT_EQ(base.kind, sim::ScreenRecord::kBaseScreen);

    // PopupAt sets positionMode 1 and Title sets showTitle 1, as the checks below read them.
    const std::string popupText = ScreenRecordBuilder()
                                      .ScreenNumber(42)
                                      .Name("设置")
                                      .Popup(320, 200)
                                      .PopupAt(60, 40)
                                      .Title("Settings")
                                      .Text();
    EXPECT_EQ(popupText.size(), ScreenRecordBuilder::kBytes);
    const sim::ScreenRecord popup = sim::ReadScreenRecord(popupText);
    EXPECT_EQ(popup.screenNumber, 42);
    EXPECT_EQ(popup.name, "\xC9\xE8\xD6\xC3");  // stored in the project's code page
    EXPECT_EQ(popup.kind, sim::ScreenRecord::kPopupWindow);
    EXPECT_EQ(popup.popupWidth, 320);
    EXPECT_EQ(popup.popupHeight, 200);
    EXPECT_EQ(popup.positionMode, 1);
    EXPECT_EQ(popup.popupX, 60);
    EXPECT_EQ(popup.popupY, 40);
    EXPECT_EQ(popup.showTitle, 1);
    EXPECT_EQ(popup.title, "Settings");

    // A popup with neither PopupAt nor Title reads back with positionMode 0 and showTitle 0.
    const sim::ScreenRecord centred = sim::ReadScreenRecord(ScreenRecordBuilder().Popup(100, 80).Text());
    EXPECT_EQ(centred.positionMode, 0);
    EXPECT_EQ(centred.showTitle, 0);
}

TEST(ScreenRecordBuilder, RefusesANameTheLoaderWouldCut) {
    // Each value here is refused when Text() renders it: the name "Main menu", a 41-character
    // title, and a nine-digit screen number.
    EXPECT_THROW(ScreenRecordBuilder().Name("Main menu").Text(), std::invalid_argument);
    EXPECT_THROW(ScreenRecordBuilder().Title(std::string(41, 'x')).Text(), std::invalid_argument);
    EXPECT_THROW(ScreenRecordBuilder().ScreenNumber(123456789).Text(), std::invalid_argument);
}

TEST(ConfigLines, SparseLinesLandAtTheirNumbers) {
    // Lines may be set in any order and as numbers. Count is the highest index set plus one, so
    // setting 699 gives 700; lines never set read empty, and spaces inside a line are kept.
    ConfigLines lines;
    lines.Set(699, "last").Set(0, "first").Set(5, -12).Set(3, "two words");
    sim::PartConfig config;
    config.Load(lines.Text(), sim::PartConfig::kCapacity);
    EXPECT_EQ(config.Line(0), "first");
    EXPECT_EQ(config.Line(3), "two words");
    EXPECT_EQ(config.Number(5), -12);
    EXPECT_EQ(config.Line(4), "");
    EXPECT_EQ(config.Line(698), "");
    EXPECT_EQ(config.Line(699), "last");
    EXPECT_EQ(lines.Count(), 700);
}

// Only indexes from 0 to kMaxLines − 1 and text without line breaks are accepted.
TEST(ConfigLines, RefusesLinesOutsideThePartAndLineBreaks) {
    ConfigLines lines;
    EXPECT_THROW(lines.Set(-1, "x"), std::invalid_argument);
    EXPECT_THROW(lines.Set(ConfigLines::kMaxLines, "x"), std::invalid_argument);
    EXPECT_THROW(lines.Set(2, "a\r\nb"), std::invalid_argument);
    EXPECT_THROW(lines.Set(2, "a\nb"), std::invalid_argument);
    // The refused calls added nothing: the count is 0 and the text is empty.
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Text(), "");
}

TEST(Group, FiveLinesFromK) {
    constexpr int k = 20;
    constexpr int kUnread = k + 2;  // the line of a group the simulator does not read
    ConfigLines lines;
    // Set before Group, so it shows that Group writes its unread line empty over an existing
    // value.
    lines.Set(kUnread, "keep me");
    // Writes the group's five lines from line k: link 2, station 7, the unread line, register "D"
    // and address "100".
    Group(lines, k, 2, 7, "D", "100");
    sim::PartConfig config;
    // 80 lines are loaded, which is enough to cover k + 5 = 25.
    config.Load(lines.Text(), 80);
    EXPECT_EQ(config.Number(k + sim::kGroupLink), 2);
    EXPECT_EQ(config.Number(k + sim::kGroupStation), 7);
    EXPECT_EQ(config.Line(kUnread), "");  // written empty
    EXPECT_EQ(config.Text(k + sim::kGroupRegister), "D");
    EXPECT_EQ(config.Text(k + sim::kGroupAddress), "100");
    EXPECT_EQ(config.Line(k + 5), "");  // past the group
}

TEST(FixedColumns, CheckedFieldsAlignAndRefuseOverflow) {
    FixedColumns text;
    // A number is right-aligned and a word left-aligned in its columns. Number(4, 4, 12) leaves
    // columns 0 to 3 blank and puts "  12" in columns 4 to 7; Word(8, 6, "LW") fills columns 8 to
    // 13. The result is 6 spaces, "12LW", then 4 spaces.
    text.Number(4, 4, 12).Word(8, 6, "LW");
    EXPECT_EQ(text.Text(), "      12LW    ");
    // 123 and "ABC" each need three columns, more than the width of 2 given.
    EXPECT_THROW(text.Number(0, 2, 123), std::invalid_argument);
    EXPECT_THROW(text.Word(0, 2, "ABC"), std::invalid_argument);
    EXPECT_EQ(text.Text(), "      12LW    ");  // a refused field leaves the text as it was
}

}  // namespace
}  // namespace projectbuilder
