// Screens, popup windows and the panel functions, operated through scripted headless runs: screen
// switches on the main window and on popups, the password prompt of a switch refused by user level,
// the function switch's recipes, login and log off, the multistate switch and the combination key.

#include <gtest/gtest.h>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/popup_window.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;
using Switch = pb::ScreenSwitchOptions;
using Action = pb::CombinationAction;

// Main-window parts stand in columns of eight, 220 x 60 pixels a cell; part i is touched at At(i).
pb::PartFrame Cell(const std::string& name, int i) {
    pb::PartFrame frame;
    frame.name = name;
    frame.rect = {220.0 * (i / 8), 60.0 * (i % 8), 200, 50};
    return frame;
}
std::string At(int i) {
    return std::to_string(220 * (i / 8) + 20) + " " + std::to_string(60 * (i % 8) + 20);
}
std::string Click(int i) {
    return "click " + At(i) + "\n";
}
// Types digits on the numeric or password keyboard, then Enter.
std::string Type(const std::string& digits) {
    std::string keys;
    for (char c : digits) keys += "key element" + std::string(c == '0' ? "10" : std::string(1, c)) + "\n";
    return keys + "key element17\n";
}

std::unique_ptr<engine::DrawObject> ScreenSwitch(pb::PartFrame frame, int function, int target) {
    Switch options;
    options.frame = std::move(frame);
    options.function = function;
    options.target = target;
    return pb::ScreenSwitch(options);
}
std::unique_ptr<engine::DrawObject> FunctionKey(pb::PartFrame frame, int function) {
    pb::FunctionKeyOptions options;
    options.frame = std::move(frame);
    options.function = function;
    return pb::FunctionKey(options);
}
std::unique_ptr<engine::DrawObject> Combination(pb::PartFrame frame, std::vector<Action> actions) {
    pb::CombinationKeyOptions options;
    options.frame = std::move(frame);
    options.actions = std::move(actions);
    return pb::CombinationKey(options);
}
Action Act(int type, const std::string& area, int index, std::string value = "", std::string mode = "") {
    Action action;
    action.type = type;
    action.address = pb::PanelAddress(area, index);
    action.value = std::move(value);
    action.mode = std::move(mode);
    return action;
}

// Screens 0 and 1 are base screens; 2 is a centred 200 x 100 popup with a title, 3 a 150 x 80 popup
// at (10, 10) without one. Passwords 11, 22, 33, 44 for levels 1 to 4; the start level is 1. Three
// recipe groups of two words, written to LW100 and read from LW200.
std::string WriteScreensProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder()
                               .StartScreen(0)
                               .InitialUserLevel(1)
                               .Password(1, "11")
                               .Password(2, "22")
                               .Password(3, "33")
                               .Password(4, "44")
                               .RecipeFlag(true)
                               .Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Text());
    d.Page(2).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(2).Popup(200, 100).Title("P2").Text());
    d.Page(3).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(3).Popup(150, 80).PopupAt(10, 10).Text());
    for (int p = 0; p < 2; ++p) d.Page(p).SetSize(640, 480);
    d.Page(2).SetSize(200, 100);
    d.Page(3).SetSize(150, 80);

    d.Add(0, ScreenSwitch(Cell("GoTo1", 0), Switch::kGoTo, 1));
    d.Add(0, ScreenSwitch(Cell("Back", 1), Switch::kBack, 0));
    d.Add(0, ScreenSwitch(Cell("Popup2", 2), Switch::kGoTo, 2));
    Switch outside;
    outside.frame = Cell("Outside", 3);
    outside.target = 99;
    outside.touch.notify = true;
    outside.touch.notifyBit = pb::PanelAddress("LB", 7);
    d.Add(0, pb::ScreenSwitch(outside));
    Switch guarded;
    guarded.frame = Cell("Guarded", 4);
    guarded.target = 1;
    guarded.touch.byLevel = true;
    guarded.touch.level = 3;
    guarded.askPassword = true;
    d.Add(0, pb::ScreenSwitch(guarded));
    d.Add(0, FunctionKey(Cell("Login", 5), 17));
    d.Add(0, FunctionKey(Cell("LogOff", 6), 18));
    d.Add(0, FunctionKey(Cell("Previous", 7), 8));
    d.Add(0, FunctionKey(Cell("Next", 8), 9));
    d.Add(0, FunctionKey(Cell("Save", 9), 10));
    d.Add(0, Combination(Cell("Cancelled", 10),
                         {Act(Action::kSetBit, "LB", 5), Act(Action::kUserInput, "LW", 9, "", "0")}));
    d.Add(0, Combination(Cell("InvertA", 11), {Act(Action::kInvertBit, "LB", 20)}));
    d.Add(0, Combination(Cell("InvertB", 12), {Act(Action::kInvertBit, "LB", 21)}));
    pb::MultistateSwitchOptions states;
    states.frame = Cell("States", 13);
    states.address = pb::PanelAddress("LW", 30);
    states.pictures = {{.text = "0"}, {.text = "1"}, {.text = "2"}};
    d.Add(0, pb::MultistateSwitch(states));
    d.Add(0, Combination(Cell("Jump", 14),
                         {Act(Action::kSetBit, "LB", 40), Act(Action::kScreenJump, "LB", 0, "2", "2"),
                          Act(Action::kSetBit, "LB", 41)}));
    d.Add(0, FunctionKey(Cell("WriteRecipe", 15), 4));
    d.Add(0, FunctionKey(Cell("ReadRecipe", 16), 5));
    pb::BitLampOptions lamp;
    lamp.frame = Cell("MainLamp", 17);
    lamp.address = pb::PanelAddress("LB", 60);
    d.Add(0, pb::BitLamp(lamp));
    // Nine actions where the list has room for eight: the ninth (its type line is action 0's link line,
    // 0: set bit) would set LB99.
    auto nine = Combination(Cell("Nine", 18), std::vector<Action>(8, Act(Action::kSetBit, "LB", 90)));
    std::vector<std::string> lines;
    for (std::string text = nine->ConfigText(); !text.empty();) {
        const auto end = text.find("\r\n");
        lines.push_back(text.substr(0, end));
        text = end == std::string::npos ? "" : text.substr(end + 2);
    }
    lines.resize(170);
    lines[45] = "9";
    lines[137] = "LB";
    lines[138] = "99";
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    nine->SetConfigText(text);
    d.Add(0, std::move(nine));
    d.Add(0, FunctionKey(Cell("Sound", 20), 19));
    Switch setsLevel;
    setsLevel.frame = Cell("SetsLevel", 21);
    setsLevel.target = 1;
    setsLevel.setsLevel = 4;
    d.Add(0, pb::ScreenSwitch(setsLevel));
    d.Add(0, Combination(Cell("SetData", 19), {Act(Action::kSetData, "LW", 12, "1234", "4")}));
    d.Object(0, "Lock2", 0,
             pb::RecipeTableBuilder()
                 .Items(2)
                 .Group("A", {1, 2})
                 .Group("B", {3, 4})
                 .Group("C", {5, 6})
                 .WriteTo(0, 0, "LW", "100")
                 .ReadFrom(0, 0, "LW", "200")
                 .Text());

    d.Add(1, ScreenSwitch(Cell("Back", 0), Switch::kBack, 0));

    auto popupCell = [](const std::string& name, double left, double top) {
        pb::PartFrame frame;
        frame.name = name;
        frame.rect = {left, top, 60, 30};
        return frame;
    };
    d.Add(2, ScreenSwitch(popupCell("ToBase1", 0, 0), Switch::kGoTo, 1));
    d.Add(2, ScreenSwitch(popupCell("ToPopup3", 65, 0), Switch::kGoTo, 3));
    d.Add(2, ScreenSwitch(popupCell("Close", 130, 0), Switch::kClosePopup, 0));
    pb::BitLampOptions popupLamp;
    popupLamp.frame = popupCell("Lamp", 0, 50);
    popupLamp.address = pb::PanelAddress("LB", 50);
    d.Add(2, pb::BitLamp(popupLamp));
    pb::BitSwitchOptions toggle;
    toggle.frame = popupCell("Toggle", 100, 50);
    toggle.function = pb::BitSwitchOptions::kInvert;
    toggle.write = pb::PanelAddress("LB", 50);
    d.Add(2, pb::BitSwitch(toggle));
    pb::PartFrame popupBack;
    popupBack.name = "Back";
    popupBack.rect = {165, 50, 30, 30};
    d.Add(2, ScreenSwitch(popupBack, Switch::kBack, 0));
    pb::BitSwitchOptions hold;
    hold.frame = popupCell("Hold", 65, 50);
    hold.frame.rect.width = 30;
    hold.function = pb::BitSwitchOptions::kMomentary;
    hold.write = pb::PanelAddress("LB", 51);
    d.Add(2, pb::BitSwitch(hold));
    d.Add(3, ScreenSwitch(popupCell("Close", 0, 0), Switch::kClosePopup, 0));

    std::string path = (sim::test::ScratchFolder() / "screens.pnl").string(), error;
    if (!d.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

void ExpectRun(const std::string& script) {
    auto run = sim::test::RunHmisim(WriteScreensProject(), script);
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScreenSwitch, BackTwiceTogglesBetweenTheLastTwoScreens) {
    ExpectRun(Click(0) + "expect-screen 1\n" + Click(0) + "expect-screen 0\n" + Click(1) +
              "expect-screen 1\n" + Click(0) + "expect-screen 0\n");
}

TEST(ScreenSwitch, EveryTouchCanSetTheUserLevel) {
    ExpectRun(Click(21) + "expect-level 5\nexpect-screen 1\n");
}

TEST(ScreenSwitch, ATargetOutsideTheTableChangesNothingButStillNotifies) {
    ExpectRun(Click(3) + "expect-screen 0\nexpect-popup none\nexpect LB 7 1\n" +
              // the timers were restarted: the main window still redraws
              "set LB 60 1\nwait 600\nexpect-prop 17 SHAPE1.visible 1\n");
}

TEST(ScreenSwitch, ARefusedSwitchAsksForAPasswordOfAHigherLevel) {
    ExpectRun(Click(4) + Type("33") +  // level 3 is not above the required 3: refused, still open
              "key element16\nexpect-screen 0\nexpect-level 1\n" + Click(4) + Type("44") +
              "expect-screen 1\nexpect-level 3\n");
}

TEST(PopupWindow, SwitchesOnAPopupChangeTheMainScreenOrReplaceThePopup) {
    ExpectRun(Click(2) + "expect-popup 2\nexpect-screen 0\n" +
              "click 20 10\nexpect-screen 1\nexpect-popup 2\n" +  // a base screen: the popup stays
              "click 90 10\nexpect-popup 3\n" +                   // another popup replaces it
              "click 20 10\nexpect-popup none\nexpect-screen 1\n");
}

// The switch that opens a popup sets the screen Back returns to only when the popup closes, as it
// would after waiting for it: Back on the popup returns the main window to the screen before.
TEST(PopupWindow, BackOnThePopupReturnsToTheScreenBefore) {
    ExpectRun(Click(0) + Click(0) + "expect-screen 0\n" + Click(2) + "expect-popup 2\n" +
              "click 175 60\nexpect-screen 1\nexpect-popup 2\n" +
              // the popup closes: Back now returns to the screen the popup was opened on
              "click 150 10\nexpect-popup none\n" + Click(0) + "expect-screen 0\n");
}

TEST(PopupWindow, ItsOwnTimersRedrawItWhileTheMainWindowWaits) {
    ExpectRun(Click(2) +
              "expect-prop 3 SHAPE1.visible 0\nclick 120 60\nexpect LB 50 1\nwait 600\n"
              "expect-prop 3 SHAPE1.visible 1\n"
              // the main window's lamp is not redrawn while the popup is open
              "set LB 60 1\nwait 1000\nclose-popup\nexpect-popup none\nexpect-prop 17 SHAPE1.visible 0\n"
              "wait 600\nexpect-prop 17 SHAPE1.visible 1\n");
}

// A popup that goes away while its momentary switch is held releases the switch first, with the
// switch's own release; the button's later release, after a touch on the main window has freed the
// closed popup, finds nothing left to do.
TEST(PopupWindow, APopupThatGoesAwayReleasesTheSwitchHeldOnItFirst) {
    struct Case {
        const char* what;
        std::string closing;
    } cases[] = {
        {"Escape", "close-popup\n"},
        {"its close switch, touched while the button is held", "touch 150 10\n"},
        {"another popup in its place", "touch 90 10\nclose-popup\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRun(Click(2) + "touch 80 65\nexpect LB 51 1\n" + c.closing +
                  "expect-popup none\nexpect LB 51 0\ntouch " + At(17) + "\nrelease\nexpect LB 51 0\n" +
                  Click(2) + "expect-prop 6 SHAPE0.visible 1\n");
    }
}

TEST(FunctionSwitch, RecipeGroupsStayInsideTheTableAndReload) {
    ExpectRun("expect-recipe 0\nexpect RWI 1 1\n" + Click(7) +
              "expect-recipe 0\nexpect RWI 0 0\nexpect RWI 1 1\n" + Click(8) + Click(8) + Click(8) +
              "expect-recipe 2\nexpect RWI 0 2\nexpect RWI 1 5\nexpect RWI 2 6\n" +
              // saving needs LB4012
              "set RWI 1 77\n" + Click(9) + Click(7) + Click(8) + "expect RWI 1 5\n" + "set LB 4012 1\n" +
              "set RWI 1 77\n" + Click(9) + Click(7) + "expect RWI 1 3\n" + Click(8) + "expect RWI 1 77\n");
}

TEST(FunctionSwitch, RecipeTransfersNeedTheirEnableBits) {
    ExpectRun(Click(15) + "expect LW 100 0\nset LB 4010 1\n" + Click(15) +
              "expect LW 100 1\nexpect LW 101 2\nexpect LB 4013 0\n" + "set LW 200 9\nset LW 201 8\n" +
              Click(16) + "expect RWI 1 1\nset LB 4011 1\n" + Click(16) + "expect RWI 1 9\nexpect RWI 2 8\n");
}

TEST(FunctionSwitch, LoginSetsTheLevelBelowThePasswordAndLogOffRestoresTheStart) {
    ExpectRun(Click(5) + Type("33") + "expect-level 2\n" + Click(6) + "expect-level 1\n" + Click(5) +
              "key Escape\nexpect-level 1\n");
}

TEST(CombinationKey, ACancelledInputDoesNothingAtAll) {
    ExpectRun(Click(10) + "key Escape\nexpect LB 5 0\nexpect LW 9 0\n" + Click(10) + Type("12") +
              "expect LB 5 1\nexpect LW 9 12\n");
}

TEST(CombinationKey, RunsAtMostEightActionsAndWritesConstants) {
    ExpectRun(Click(18) + "expect LB 90 1\nexpect LB 99 0\n" + Click(19) +
              "expect LW 12 4660\n");  // BCD 1234
}

// Two keys whose first actions invert different bits: each flips its own bit, not a state they share.
TEST(CombinationKey, InvertActionsFlipTheirOwnBits) {
    ExpectRun(Click(11) + "expect LB 20 1\n" + Click(12) + "expect LB 21 1\n" + Click(11) +
              "expect LB 20 0\n" + "set LB 21 0\n" + Click(12) + "expect LB 21 1\n");
}

TEST(CombinationKey, ActionsAfterAJumpToAPopupRunWhenItCloses) {
    ExpectRun(Click(14) + "expect LB 40 1\nexpect-popup 2\nexpect LB 41 0\nclose-popup\nexpect LB 41 1\n");
}

// The switch has three state pictures: 0 .. 2 are its states, and the keyboard refuses 3.
TEST(MultistateSwitch, WritesTheEnteredStateWithinItsStates) {
    ExpectRun(Click(13) + Type("2") + "expect LW 30 2\n" + Click(13) + "key Escape\nexpect LW 30 2\n" +
              Click(13) + Type("3") + "key Escape\nexpect LW 30 2\n");
}

// The popup owns its timers, every pass a screen runs, apart from the main window's by the timer base;
// the main window's timers wait while the popup a switch opened is open, and its display handlers know
// they draw on a popup.
TEST(PopupWindow, HasItsOwnTimersAndHoldsTheMainWindowsUntilItCloses) {
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({WriteScreensProject(), 1, false, HMI_RUN_DIR}));
    panel.Touch(20, 140);  // "Popup2"
    ASSERT_NE(panel.OpenPopup(), nullptr);
    const int base = panel.OpenPopup()->Window().TimerBase();
    EXPECT_GT(base, kTimerSystem);
    for (int id = kTimerRefresh; id <= kTimerMove; ++id) EXPECT_TRUE(host.TimerArmed(base + id)) << id;
    EXPECT_FALSE(host.TimerArmed(kTimerRefresh));
    EXPECT_TRUE(host.TimerArmed(kTimerSystem));
    EXPECT_TRUE(panel.OpenPopup()->Window().IsPopup());
    EXPECT_TRUE(panel.OpenPopup()->Window().Display().onPopup);
    EXPECT_FALSE(panel.MainWindow().Display().onPopup);

    panel.Touch(20, 140);  // the main window takes no touches while the popup is open
    EXPECT_EQ(panel.OpenPopup()->Screen(), 2);
    panel.OpenPopup()->OnEscape();
    EXPECT_EQ(panel.OpenPopup(), nullptr);
    EXPECT_FALSE(host.TimerArmed(base + kTimerRefresh));
    EXPECT_TRUE(host.TimerArmed(kTimerRefresh));
    EXPECT_TRUE(host.TimerArmed(kTimerMove));
}

// A popup window prepares its own copy of its page as its types' rows say: an alarm display gets text
// cells there (start-up makes none on a popup screen), and the timer part's child is hidden.
TEST(PopupWindow, PreparesItsOwnCopyOfItsPage) {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(300, 200).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetSize(300, 200);
    d.Add(1, pb::AlarmDisplay({.frame = {.name = "Alarms", .rect = {0, 0, 300, 150}}}));
    auto timerPart = std::make_unique<engine::DrawObject>("group");
    timerPart->SetName("TimerPart");
    timerPart->SetTypeCode(81);
    auto timer = std::make_unique<engine::DrawObject>("rect");
    timer->SetName("Timer");
    timerPart->AddChild(std::move(timer));
    d.Add(1, std::move(timerPart));
    std::string path = (sim::test::ScratchFolder() / "popup_preparation.pnl").string(), error;
    ASSERT_TRUE(d.Write(path, error)) << error;

    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({path, 1, false, HMI_RUN_DIR}));
    ASSERT_EQ(panel.View().PageAt(1)->ObjectCount(), 2);
    ASSERT_TRUE(panel.JumpToScreen(2, 1));
    const engine::Page& page = *panel.OpenPopup()->View().CurrentPage();
    EXPECT_EQ(page.ObjectCount(), 2 + 610);
    EXPECT_FALSE(page.ObjectAt(1)->FindChild("Timer")->Visible());
}

TEST(FunctionSwitch, TouchSoundTogglesTheBeep) {
    HeadlessHost host;
    host.SetEcho(false);
    Panel panel(host);
    ASSERT_TRUE(panel.Start({WriteScreensProject(), 1, false, HMI_RUN_DIR}));
    panel.Touch(460, 260);  // "Sound", cell 20: beeps, then turns the sound off
    EXPECT_EQ(host.Beeps(), 1);
    EXPECT_FALSE(panel.BeepOnTouch());
    panel.Touch(460, 260);  // silent, then on again
    EXPECT_EQ(host.Beeps(), 1);
    panel.Touch(460, 260);
    EXPECT_EQ(host.Beeps(), 2);
}

// The placement over the panel, checked without a window (the real-window tests show it on screen,
// where the host adds the panel's place and zoom).
TEST(PopupPlacement, CentredAndPlacedPopups) {
    ScreenRecord centred;
    centred.popupWidth = 200;
    centred.popupHeight = 100;
    centred.showTitle = 1;
    PopupPlacement at = PlacePopup(centred, 20, 30, 640, 480);
    EXPECT_TRUE(at.moved);
    EXPECT_EQ(at.x, 240);
    EXPECT_EQ(at.y, 210);
    EXPECT_EQ(at.width, 205);
    EXPECT_EQ(at.height, 123);
    ScreenRecord placed = centred;
    placed.positionMode = 1;
    placed.popupX = 10;
    placed.popupY = 15;
    placed.showTitle = 0;
    at = PlacePopup(placed, 20, 30, 640, 480);
    EXPECT_EQ(at.x, 30);
    EXPECT_EQ(at.y, 45);
    EXPECT_EQ(at.height, 106);
    placed.positionMode = 7;
    EXPECT_FALSE(PlacePopup(placed, 0, 0, 640, 480).moved);
}

}  // namespace
}  // namespace sim
