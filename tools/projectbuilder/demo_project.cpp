#include "tools/projectbuilder/demo_project.h"

#include "tools/projectbuilder/alarm_parts.h"
#include "tools/projectbuilder/chart_parts.h"

#include "engine/pnl/codepage.h"
#include "simulator/parts/meter/lines.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace projectbuilder {

namespace {

// The demo's palette.
constexpr int kPageBack = Rgb(232, 232, 232);
constexpr int kOverviewBack = Rgb(236, 240, 244);
constexpr int kTitleBar = Rgb(0, 64, 128);
constexpr int kWhite = Rgb(255, 255, 255);
constexpr int kInk = Rgb(32, 36, 40);
constexpr int kMutedInk = Rgb(84, 90, 98);
constexpr int kRule = Rgb(176, 182, 190);
constexpr int kLampOff = Rgb(64, 64, 64);
constexpr int kGreen = Rgb(40, 170, 70);
constexpr int kAmber = Rgb(255, 176, 0);
constexpr int kRed = Rgb(255, 0, 0);
constexpr int kBlue = Rgb(30, 120, 220);
constexpr int kStopGrey = Rgb(120, 126, 134);
constexpr int kButton = Rgb(208, 214, 224);
constexpr int kButtonEdge = Rgb(80, 90, 104);
constexpr int kPressedBlue = Rgb(150, 200, 250);

constexpr double kPanelWidth = 800, kPanelHeight = 600;

Picture LampOff() {
    return {.text = "OFF", .backColor = kLampOff, .textColor = kWhite, .lineColor = Rgb(40, 40, 40)};
}

Picture LampOn(int color, int textColor = kWhite) {
    return {.text = "ON", .backColor = color, .textColor = textColor, .lineColor = Rgb(40, 40, 40)};
}

Picture Button(std::string text, int back = kButton, int ink = kInk) {
    return {.text = std::move(text), .backColor = back, .textColor = ink, .lineColor = kButtonEdge};
}

PartFrame Frame(std::string name, Rect rect, Shape shape = Shape::Rect) {
    return {.name = std::move(name), .rect = rect, .shape = shape};
}

void Title(DrawingBuilder& b, int page, std::string_view text) {
    // A filled bar that carries its caption itself.
    auto bar = BoxObject("Title", {0, 0, kPanelWidth, 48}, kTitleBar, kTitleBar, 0);
    bar->SetProperty("text", engine::Utf8ToCodePage(text));
    bar->SetProperty("fontcolor", kWhite);
    bar->SetProperty("fontsize", 22);
    b.Add(page, std::move(bar));
}

// A caption under a part, centred on it.
void Label(DrawingBuilder& b, int page, std::string_view name, Rect under, std::string_view text,
           double width = 0) {
    if (width <= 0) width = under.width + 10;
    const Rect at{under.left + (under.width - width) / 2, under.top + under.height + 2, width, 18};
    b.Add(page, TextObject(name, at, text, {.color = kMutedInk, .size = 13}));
}

void Heading(DrawingBuilder& b, int page, std::string_view name, Rect at, std::string_view text) {
    b.Add(page, TextObject(name, at, text, {.color = kTitleBar, .size = 15, .align = 4}));
}

// The right column: what the demo's registers mean.
void Legend(DrawingBuilder& b) {
    Heading(b, 0, "LegendHeading", {650, 52, 140, 22}, "Registers 寄存器");
    b.Add(0, TextObject("Legend", {650, 78, 142, 330},
                        "LB10-LB12: bits\nLW20: bit 3 lights a lamp\nLW21: state 0-3\nLW30: tenths, 0-100.0\n"
                        "LW31: entered value\nLW32: password word\nLW90-LW93: text\nLW50: scaled x2 + 10",
                        {.color = kMutedInk, .size = 13, .align = 7, .multiline = true}));
}

// The bottom band: value entry on popup keyboards and the displays that show the entered values.
void EntryBand(DrawingBuilder& b) {
    b.Add(0, LineObject("EntryRule", 20, 418, 780, 418, kRule, 1));
    Heading(b, 0, "EntryHeading", {20, 420, 300, 22}, "Entry 输入");
    const double top1 = 446, top2 = 506, height = 36;
    const Rect input{20, top1, 170, height}, display{205, top1, 170, height}, enter{390, top1, 120, height},
        password{525, top1, 120, height}, scaled{660, top1, 120, height};
    const Rect text{20, top2, 170, height}, textShown{205, top2, 170, height},
        message{390, top2, 390, height};

    NumberFormat tenths{.dataType = 0, .totalDigits = 5, .fractionDigits = 1};
    b.Add(0, NumericInput({.frame = Frame("InputLW30", input),
                           .write = PanelAddress("LW", 30),
                           .format = tenths,
                           .limits = {.check = true, .lower = "0", .upper = "1000"},
                           .face = Button("0.0")}));
    b.Add(0, NumericDisplay({.frame = Frame("ShowLW30", display),
                             .address = PanelAddress("LW", 30),
                             .format = tenths,
                             .range = {.enabled = true, .low = "200", .high = "800"},
                             .face = Button("0.0")}));
    b.Add(0, WordSwitch({.frame = Frame("EnterLW31", enter),
                         .function = WordSwitchOptions::kEnterValue,
                         .minimum = "0",
                         .maximum = "9999",
                         .write = PanelAddress("LW", 31),
                         .face = Button("Enter LW31")}));
    b.Add(0, WordSwitch({.frame = Frame("PasswordLW32", password),
                         .function = WordSwitchOptions::kEnterPassword,
                         .minimum = "0",
                         .maximum = "9999",
                         .write = PanelAddress("LW", 32),
                         .face = Button("Code LW32")}));
    b.Add(0, NumericInput(
                 {.frame = Frame("ScaledLW50", scaled),
                  .write = PanelAddress("LW", 50),
                  .format = {.dataType = 0, .totalDigits = 6, .scaling = true, .gain = "2", .offset = "10"},
                  .face = Button("10")}));
    // LW90..LW93: a register block of its own, apart from the words the other screens show.
    b.Add(0, AsciiInput({.frame = Frame("TextLW90", text),
                         .write = PanelAddress("LW", 90),
                         .length = 8,
                         .face = Button("")}));
    b.Add(0, AsciiDisplay({.frame = Frame("ShowLW90", textShown),
                           .address = PanelAddress("LW", 90),
                           .length = 8,
                           .face = Button("")}));
    b.Add(0, MessageDisplay({.frame = Frame("StateMessage", message),
                             .address = PanelAddress("LW", 21),
                             .messages = {{.text = "State 0: the line is stopped.  停止",
                                           .scrolling = MessageText::kScrollLeft,
                                           .step = 8},
                                          {.text = "State 1: running normally.  运行", .textColor = kGreen},
                                          {.text = "State 2: check the warning!  警告",
                                           .scrolling = MessageText::kScrollLeft,
                                           .step = 8},
                                          {.text = "State 3: fault, call the shift lead.  故障",
                                           .textColor = kRed,
                                           .scrolling = MessageText::kScrollLeft,
                                           .step = 8}}}));
    Label(b, 0, "InputLW30Label", input, "numeric input LW30, 0-100.0", 180);
    Label(b, 0, "ShowLW30Label", display, "display: blue <20, red >80", 180);
    Label(b, 0, "EnterLW31Label", enter, "word switch: enter", 130);
    Label(b, 0, "PasswordLW32Label", password, "word switch: code", 130);
    Label(b, 0, "ScaledLW50Label", scaled, "shown = LW50 x 2 + 10", 140);
    Label(b, 0, "TextLW90Label", text, "text input LW90", 180);
    Label(b, 0, "ShowLW90Label", textShown, "text display LW90", 180);
    Label(b, 0, "StateMessageLabel", message, "message of the state LW21, scrolling", 390);
}

void StartScreen(DrawingBuilder& b) {
    engine::Page& page = b.Page(0);
    page.SetSize(kPanelWidth, kPanelHeight);
    page.SetBackColor(kPageBack);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Name("Main").Text());
    page.SetExtraText(ProjectSettingsBuilder()
                          .StartScreen(0)
                          .ScanTime(5)
                          .BeepOff(false)
                          .InitialUserLevel(1)
                          .Password(1, "1111")
                          .Password(2, "2222")
                          .Password(3, "3333")
                          .RecipeFlag(true)
                          .Text());

    Title(b, 0, "演示面板  Demo panel");

    // Lamps on the left: three bits, a bit of a word and a word of four states.
    const Rect lamp1{40, 80, 80, 80}, lamp2{130, 80, 80, 80}, lamp3{220, 80, 80, 80};
    b.Add(0, BitLamp({.frame = Frame("Lamp1", lamp1, Shape::Ellipse),
                      .address = PanelAddress("LB", 10),
                      .off = LampOff(),
                      .on = LampOn(kGreen)}));
    b.Add(0, BitLamp({.frame = Frame("Lamp2", lamp2, Shape::Ellipse),
                      .address = PanelAddress("LB", 11),
                      .off = LampOff(),
                      .on = LampOn(kAmber, kInk)}));
    b.Add(0, BitLamp({.frame = Frame("Lamp3", lamp3, Shape::Ellipse),
                      .address = PanelAddress("LB", 12),
                      .off = LampOff(),
                      .on = LampOn(kRed),
                      .blinkOn = true}));
    const Rect wordLamp{40, 208, 80, 80}, stateLamp{130, 208, 170, 80};
    b.Add(0, BitLamp({.frame = Frame("Lamp4", wordLamp, Shape::Ellipse),
                      .address = PanelAddress("LW", 20),
                      .bitSource = 1,
                      .bitNumber = 3,
                      .off = LampOff(),
                      .on = LampOn(kBlue)}));
    b.Add(0,
          MultistateLamp({.frame = Frame("State", stateLamp),
                          .address = PanelAddress("LW", 21),
                          .pictures = {Button("0  STOP", kStopGrey, kWhite), Button("1  RUN", kGreen, kWhite),
                                       Button("2  WARNING", kAmber), Button("3  FAULT", kRed, kWhite)}}));

    Heading(b, 0, "LampsHeading", {20, 52, 280, 22}, "Lamps 指示灯");
    Label(b, 0, "Lamp1Label", lamp1, "LB10");
    Label(b, 0, "Lamp2Label", lamp2, "LB11");
    Label(b, 0, "Lamp3Label", lamp3, "LB12, blinks");
    Label(b, 0, "Lamp4Label", wordLamp, "LW20 bit 3");
    Label(b, 0, "StateLabel", stateLamp, "LW21: states 0 to 3");
    b.Add(0, BoxObject("Note", {20, 336, 280, 76}, Rgb(246, 246, 246), kRule));
    b.Add(0, TextObject("NoteText", {28, 340, 264, 68},
                        "Offline, every register lives in the panel's own memory. Screen 1 shows the "
                        "same registers.",
                        {.color = kMutedInk, .size = 13, .align = 4, .multiline = true}));

    // Switches on the right, two columns of 140 x 44 buttons, a caption under each.
    b.Add(0, LineObject("Divider", 310, 56, 310, 412, kRule, 1));
    Heading(b, 0, "SwitchesHeading", {320, 52, 300, 22}, "Switches 开关");
    const double left = 320, right = 480, width = 140, height = 44;
    auto row = [&](int k) { return 76.0 + 68.0 * k; };
    struct Captioned {
        std::unique_ptr<engine::DrawObject> part;
        const char* caption;
    };
    Captioned switches[] = {
        {BitSwitch({.frame = Frame("ToggleLB12", {left, row(0), width, height}),
                    .function = BitSwitchOptions::kInvert,
                    .write = PanelAddress("LB", 12),
                    .off = Button("Toggle LB12", kRed, kWhite),
                    .on = Button("LB12 is ON", Rgb(255, 200, 200), Rgb(160, 0, 0)),
                    .blinkOff = true}),
         "invert; blinks while OFF"},
        {BitSwitch({.frame = Frame("SetLB10", {right, row(0), width, height}),
                    .function = BitSwitchOptions::kSetOn,
                    .write = PanelAddress("LB", 10),
                    .off = Button("LB10 ON"),
                    .on = Button("LB10 ON", kGreen, kWhite)}),
         "set ON"},
        {BitSwitch({.frame = Frame("ResetLB10", {left, row(1), width, height}),
                    .function = BitSwitchOptions::kSetOff,
                    .write = PanelAddress("LB", 10),
                    .monitor = BitSwitchOptions::kNoMonitor,
                    .off = Button("LB10 OFF"),
                    .on = Button("LB10 OFF")}),
         "set OFF"},
        {BitSwitch({.frame = Frame("HoldLB11", {right, row(1), width, height}),
                    .function = BitSwitchOptions::kMomentary,
                    .write = PanelAddress("LB", 11),
                    .off = Button("Hold LB11"),
                    .on = Button("LB11 held", kAmber)}),
         "momentary"},
        {WordSwitch({.frame = Frame("DownLW21", {left, row(2), width, height}),
                     .function = WordSwitchOptions::kSubtract,
                     .constant = "1",
                     .minimum = "0",
                     .maximum = "3",
                     .write = PanelAddress("LW", 21),
                     .face = Button("LW21 - 1")}),
         "subtract, not below 0"},
        {WordSwitch({.frame = Frame("UpLW21", {right, row(2), width, height}),
                     .function = WordSwitchOptions::kAdd,
                     .constant = "1",
                     .minimum = "0",
                     .maximum = "3",
                     .write = PanelAddress("LW", 21),
                     .face = Button("LW21 + 1")}),
         "add, not above 3"},
        {WordSwitch({.frame = Frame("ClearLW20", {left, row(3), width, height}),
                     .function = WordSwitchOptions::kSetConstant,
                     .constant = "0",
                     .write = PanelAddress("LW", 20),
                     .face = Button("LW20 = 0")}),
         "bit 3 OFF"},
        {WordSwitch({.frame = Frame("SetLW20", {right, row(3), width, height}),
                     .function = WordSwitchOptions::kSetConstant,
                     .constant = "8",
                     .write = PanelAddress("LW", 20),
                     .face = Button("LW20 = 8")}),
         "bit 3 ON"},
        {FunctionKey({.frame = Frame("Sound", {left, row(4), width, height}),
                      .function = 19,
                      .face = Button("Touch sound")}),
         "touch sound on / off"},
        {ScreenSwitch({.frame = Frame("ToScreen1", {right, row(4), width, height}),
                       .function = ScreenSwitchOptions::kGoTo,
                       .target = 1,
                       .face = Button("Screen 1  >", kPressedBlue)}),
         "go to screen 1"},
    };
    for (auto& [part, caption] : switches) {
        const Rect at{part->Left(), part->Top(), part->Width(), part->Height()};
        const std::string name = part->Name() + "Label";
        b.Add(0, std::move(part));
        Label(b, 0, name, at, caption, width + 10);
    }

    b.Add(0, LineObject("SwitchesRule", 640, 56, 640, 412, kRule, 1));
    Legend(b);
    EntryBand(b);
    b.Add(0,
          TextObject("Hint", {20, 566, 760, 28},
                     "点击开关试试 / Click a switch or an entry field: values are typed on popup keyboards.",
                     {.color = kInk, .size = 14}));
}

void OverviewScreen(DrawingBuilder& b) {
    engine::Page& page = b.Page(1);
    page.SetSize(kPanelWidth, kPanelHeight);
    page.SetBackColor(kOverviewBack);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(1).Name("Overview").Text());

    Title(b, 1, "Screen 1  总览 Overview");
    const double top = 90, width = 120, height = 90;
    struct Square {
        const char* name;
        double left;
        Address address;
        int bitSource, bitNumber, color;
        const char* caption;
    } squares[] = {
        {"Big1", 40, PanelAddress("LB", 10), 0, 0, kGreen, "LB10"},
        {"Big2", 180, PanelAddress("LB", 11), 0, 0, kAmber, "LB11"},
        {"Big3", 320, PanelAddress("LB", 12), 0, 0, kRed, "LB12"},
        {"Big4", 460, PanelAddress("LW", 20), 1, 3, kBlue, "LW20 bit 3"},
    };
    for (const Square& s : squares) {
        const Rect at{s.left, top, width, height};
        b.Add(1, BitLamp({.frame = Frame(s.name, at),
                          .address = s.address,
                          .bitSource = s.bitSource,
                          .bitNumber = s.bitNumber,
                          .off = LampOff(),
                          .on = LampOn(s.color, s.color == kAmber ? kInk : kWhite)}));
        Label(b, 1, std::string(s.name) + "Label", at, s.caption);
    }
    const Rect state{40, 230, 540, 70};
    b.Add(1, MultistateLamp({.frame = Frame("BigState", state),
                             .address = PanelAddress("LW", 21),
                             .pictures = {Button("LW21 = 0: stopped", kStopGrey, kWhite),
                                          Button("LW21 = 1: running", kGreen, kWhite),
                                          Button("LW21 = 2: warning", kAmber),
                                          Button("LW21 = 3: fault", kRed, kWhite)}}));
    Label(b, 1, "BigStateLabel", state, "the state word LW21, one picture per state");
    const Rect back{40, 380, 160, 48};
    b.Add(1, ScreenSwitch({.frame = Frame("ToScreen0", back),
                           .function = ScreenSwitchOptions::kGoTo,
                           .target = 0,
                           .face = Button("<  Screen 0", kPressedBlue)}));
    Label(b, 1, "ToScreen0Label", back, "back to the start screen", 200);
}

// What the plant model (demo/plant.lua) adds to screen 2, after its other parts: the fan switch LB41
// and the motor temperature LW42 it cools.
void PlantParts(DrawingBuilder& b, int page, double row, double height) {
    b.Add(page, BitSwitch({.frame = Frame("FanLB41", {500, row, 130, height}),
                           .function = BitSwitchOptions::kInvert,
                           .write = PanelAddress("LB", 41),
                           .off = Button("Fan LB41"),
                           .on = Button("Fan running", kPressedBlue)}));
    const Rect temperature{40, 240, 154, 40};
    b.Add(page, NumericDisplay({.frame = Frame("Temperature", temperature),
                                .address = PanelAddress("LW", 42),
                                .format = {.dataType = 0, .totalDigits = 3},
                                .face = Button("", kWhite)}));
    Label(b, page, "TemperatureLabel", temperature, "LW42 motor, fan LB41 cools", 0);
}

// Screen 2: the clock, picture, GIF, bar graph, meter, flow pipe and moving shapes, most of them
// following LW41 (0..100), which the switches and the entry below change. Reached from screen 1.
void DisplaysScreen(DrawingBuilder& b) {
    constexpr int kPage = 2;
    engine::Page& page = b.Page(kPage);
    page.SetSize(kPanelWidth, kPanelHeight);
    page.SetBackColor(kPageBack);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(kPage).Name("Displays").Text());
    Title(b, kPage, "Screen 2  显示 Displays");

    const Picture clockFace = Button("", kWhite);
    b.Add(kPage, TimeDisplay({.frame = Frame("Time", {40, 64, 150, 36}), .format = 1, .face = clockFace}));
    b.Add(kPage, DateDisplay({.frame = Frame("Date", {210, 64, 150, 36}), .format = 8, .face = clockFace}));
    b.Add(kPage, WeekDisplay({.frame = Frame("Week", {380, 64, 110, 36}),
                              .texts = {"周日 Sun", "周一 Mon", "周二 Tue", "周三 Wed", "周四 Thu",
                                        "周五 Fri", "周六 Sat"},
                              .blink = {true, false, false, false, false, false, true},
                              .face = clockFace}));
    Label(b, kPage, "WeekLabel", {380, 64, 110, 36}, "blinks at weekends", 120);

    const Address level = PanelAddress("LW", 41);
    b.Add(kPage, PictureDisplay({.frame = Frame("Tank", {40, 120, 64, 64}),
                                 .mode = 2,
                                 .steps = 5,
                                 .frames = {{"pictures/tank0.png"},
                                            {"pictures/tank1.png"},
                                            {"pictures/tank2.png"},
                                            {"pictures/tank3.bmp"}}}));
    b.Add(kPage, GifDisplay({.frame = Frame("Fan", {130, 120, 64, 64}),
                             .frames = {{"pictures/fan.gif", 0},
                                        {"pictures/fan.gif", 1},
                                        {"pictures/fan.gif", 2},
                                        {"pictures/fan.gif", 3}}}));
    Label(b, kPage, "PicturesLabel", {40, 190, 154, 20}, "pictures, GIF", 0);

    b.Add(kPage, BarGraph({.frame = Frame("Bar", {240, 120, 40, 200}),
                           .address = level,
                           .alarmColours = true,
                           .low = "20",
                           .high = "80",
                           .front = kGreen,
                           .back = kGreen,
                           .lowFront = kBlue,
                           .lowBack = kBlue,
                           .highFront = kRed,
                           .highBack = kRed}));
    b.Add(kPage, Meter({.frame = Frame("Meter", {320, 120, 200, 200}),
                        .address = level,
                        .style = sim::MeterLines::kWideLine,
                        .needleColour = kRed}));
    Label(b, kPage, "LevelLabel", {240, 305, 280, 20}, "LW41 on a bar (alarms 20, 80) and a meter", 0);

    b.Add(kPage, FlowPipe({.frame = Frame("Pipe", {40, 360, 480, 24}),
                           .control = PanelAddress("LB", 40),
                           .segments = 8}));
    b.Add(kPage, GraphicsMove({.frame = Frame("Mover", {40, 400, 40, 40}),
                               .address = PanelAddress("LW", 40),
                               .mode = 0,
                               .a = 0,
                               .b = 100,
                               .pictures = {Button(">", kAmber)}}));
    b.Add(kPage, DynamicCircle({.frame = Frame("Circle", {620, 400, 40, 40}),
                                .address = PanelAddress("LW", 39),
                                .size = true}));
    Label(b, kPage, "MotionLabel", {40, 450, 480, 20}, "LW41 moves the square and sizes the circle", 0);

    const double row = 540, height = 40;
    b.Add(kPage, WordSwitch({.frame = Frame("DownLW41", {40, row, 100, height}),
                             .function = WordSwitchOptions::kSubtract,
                             .constant = "10",
                             .minimum = "0",
                             .maximum = "100",
                             .write = level,
                             .face = Button("LW41 - 10")}));
    b.Add(kPage, WordSwitch({.frame = Frame("UpLW41", {150, row, 100, height}),
                             .function = WordSwitchOptions::kAdd,
                             .constant = "10",
                             .minimum = "0",
                             .maximum = "100",
                             .write = level,
                             .face = Button("LW41 + 10")}));
    b.Add(kPage, NumericInput({.frame = Frame("InputLW41", {260, row, 100, height}),
                               .write = level,
                               .format = {.dataType = 0, .totalDigits = 3},
                               .limits = {.check = true, .lower = "0", .upper = "100"},
                               .face = Button("0")}));
    // The pump of the plant model (demo/plant.lua): the pipe flows while it runs, and the tank fills.
    b.Add(kPage, BitSwitch({.frame = Frame("FlowLB40", {370, row, 120, height}),
                            .function = BitSwitchOptions::kInvert,
                            .write = PanelAddress("LB", 40),
                            .off = Button("Pump LB40"),
                            .on = Button("Pumping", kPressedBlue)}));
    b.Add(kPage, ScreenSwitch({.frame = Frame("DisplaysToScreen1", {640, row, 140, height}),
                               .function = ScreenSwitchOptions::kGoTo,
                               .target = 1,
                               .face = Button("<  Screen 1", kPressedBlue)}));
    PlantParts(b, kPage, row, height);
    // The way in, on screen 1.
    b.Add(1, ScreenSwitch({.frame = Frame("ToDisplays", {600, 380, 160, 48}),
                           .function = ScreenSwitchOptions::kGoTo,
                           .target = kPage,
                           .face = Button("Displays  >", kPressedBlue)}));
}

// The screens of the panel functions: page 3, a base screen reached from screen 1, with login and log
// off guarding a part, recipes, a multistate switch and a combination key; page 4, a popup window.
constexpr int kFunctionsPage = 3, kPopupPage = 4;

void RecipeTable(DrawingBuilder& b) {
    b.Object(0, "Lock2", 0,
             RecipeTableBuilder()
                 .Items(3)
                 .Group("Bread", {180, 25, 40})
                 .Group("Cake", {170, 35, 55})
                 .Group("Pizza", {250, 10, 12})
                 .WriteTo(0, 0, "LW", "300")
                 .ReadFrom(0, 0, "LW", "300")
                 .Text());
}

void FunctionsScreen(DrawingBuilder& b) {
    const int p = kFunctionsPage;
    engine::Page& page = b.Page(p);
    page.SetSize(kPanelWidth, kPanelHeight);
    page.SetBackColor(kOverviewBack);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(p).Name("Functions").Text());
    Title(b, p, "Functions 功能: users, recipes, popups");
    const double width = 140, height = 44;
    auto at = [&](double left, double top) { return Rect{left, top, width, height}; };
    auto captioned = [&](std::unique_ptr<engine::DrawObject> part, std::string_view caption) {
        const Rect r{part->Left(), part->Top(), part->Width(), part->Height()};
        const std::string name = part->Name() + "Label";
        b.Add(p, std::move(part));
        Label(b, p, name, r, caption, r.width + 10);
    };

    // Users: login with a password (1111, 2222, 3333 for levels 1 to 3: the level becomes one less),
    // log off back to level 1, and a switch that needs level 2.
    Heading(b, p, "UsersHeading", {20, 56, 300, 22}, "Users 用户");
    captioned(FunctionKey({.frame = Frame("Login", at(20, 84)), .function = 17, .face = Button("Login")}),
              "3333 gives level 2");
    captioned(FunctionKey({.frame = Frame("LogOff", at(180, 84)), .function = 18, .face = Button("Log off")}),
              "back to level 1");
    captioned(BitSwitch({.frame = Frame("GuardedLB70", at(20, 156)),
                         .function = BitSwitchOptions::kInvert,
                         .write = PanelAddress("LB", 70),
                         .off = Button("LB70 (level 2)"),
                         .on = Button("LB70 is ON", kGreen, kWhite),
                         .touch = {.byLevel = true, .level = 2}}),
              "needs user level 2");
    captioned(NumericDisplay({.frame = Frame("UserLevel", at(180, 156)),
                              .address = PanelAddress("LW", 4007),
                              .format = {.totalDigits = 1},
                              .face = Button("0")}),
              "user level, LW4007");

    // Recipes: three groups of three values in RWI1..RWI3, the group number in RWI0.
    Heading(b, p, "RecipesHeading", {340, 56, 440, 22}, "Recipes 配方");
    captioned(FunctionKey(
                  {.frame = Frame("PreviousRecipe", at(340, 84)), .function = 8, .face = Button("<  Group")}),
              "previous group");
    captioned(
        FunctionKey({.frame = Frame("NextRecipe", at(500, 84)), .function = 9, .face = Button("Group  >")}),
        "next group");
    captioned(NumericDisplay({.frame = Frame("RecipeGroup", {660, 84, 120, height}),
                              .address = PanelAddress("RWI", 0),
                              .format = {.totalDigits = 1},
                              .face = Button("0")}),
              "group, RWI0");
    for (int k = 0; k < 3; ++k) {
        const std::string word = std::to_string(k + 1);
        captioned(NumericInput({.frame = Frame("RecipeRWI" + word, {340 + 150.0 * k, 156, 130, height}),
                                .write = PanelAddress("RWI", k + 1),
                                .format = {.totalDigits = 5},
                                .face = Button("0")}),
                  "RWI" + word + ", edit");
    }
    struct Transfer {
        const char* name;
        int function, bit;
        const char* text;
        const char* caption;
    } transfers[] = {{"WriteRecipe", 4, 4010, "Write to PLC", "to LW300; LB4010"},
                     {"ReadRecipe", 5, 4011, "Read from PLC", "from LW300; LB4011"},
                     {"SaveRecipe", 10, 4012, "Save recipe", "to the table; LB4012"}};
    for (int k = 0; k < 3; ++k) {
        const Transfer& t = transfers[k];
        const double left = 340 + 150.0 * k;
        captioned(FunctionKey({.frame = Frame(t.name, {left, 228, 130, height}),
                               .function = t.function,
                               .face = Button(t.text)}),
                  t.caption);
        captioned(BitSwitch({.frame = Frame(std::string("Enable") + t.name, {left, 300, 130, height}),
                             .function = BitSwitchOptions::kSetOn,
                             .write = PanelAddress("LB", t.bit),
                             .off = Button("LB" + std::to_string(t.bit) + " OFF"),
                             .on = Button("LB" + std::to_string(t.bit) + " ON", kGreen, kWhite)}),
                  "set ON: enables");
    }
    captioned(NumericDisplay({.frame = Frame("PlcRecipe", {340, 372, 440, height}),
                              .address = PanelAddress("LW", 300),
                              .format = {.totalDigits = 5},
                              .face = Button("0")}),
              "LW300: the first value the PLC holds");

    // A multistate switch and a combination key.
    Heading(b, p, "KeysHeading", {20, 228, 300, 22}, "Keys 按键");
    captioned(MultistateSwitch({.frame = Frame("SpeedLW80", at(20, 256)),
                                .address = PanelAddress("LW", 80),
                                .pictures = {Button("Speed 0", kStopGrey, kWhite),
                                             Button("Speed 1", kGreen, kWhite), Button("Speed 2", kAmber)}}),
              "multistate: enter 0-2");
    captioned(
        CombinationKey({.frame = Frame("Combination", at(180, 256)),
                        .actions = {{.type = CombinationAction::kSetBit, .address = PanelAddress("LB", 71)},
                                    {.type = CombinationAction::kUserInput,
                                     .mode = "0",
                                     .address = PanelAddress("LW", 81)},
                                    {.type = CombinationAction::kScreenJump, .value = "4", .mode = "2"}},
                        .face = Button("Combination")}),
        "LB71, LW81, popup");

    // Screens: back, the start screen, and the popup.
    Heading(b, p, "ScreensHeading", {20, 340, 300, 22}, "Screens 画面");
    captioned(ScreenSwitch({.frame = Frame("BackFromFunctions", at(20, 368)),
                            .function = ScreenSwitchOptions::kBack,
                            .face = Button("<  Back", kPressedBlue)}),
              "the previous screen");
    captioned(ScreenSwitch({.frame = Frame("OpenPopup", at(180, 368)),
                            .function = ScreenSwitchOptions::kGoTo,
                            .target = kPopupPage,
                            .face = Button("Popup  ^", kPressedBlue)}),
              "opens the popup window");
    b.Add(p, TextObject("FunctionsHint", {20, 560, 760, 28},
                        "Login with 3333 (level 2) to operate LB70; Escape or \"Close\" ends the popup.",
                        {.color = kInk, .size = 14}));
}

void PopupScreen(DrawingBuilder& b) {
    const int p = kPopupPage;
    engine::Page& page = b.Page(p);
    page.SetSize(300, 160);
    page.SetBackColor(kWhite);
    page.SetConfigText(
        ScreenRecordBuilder().ScreenNumber(p).Name("Popup").Popup(300, 160).Title("Popup").Text());
    b.Add(p, BitLamp({.frame = Frame("PopupLamp", {20, 20, 60, 60}, Shape::Ellipse),
                      .address = PanelAddress("LB", 72),
                      .off = LampOff(),
                      .on = LampOn(kGreen)}));
    b.Add(p, BitSwitch({.frame = Frame("PopupToggle", {100, 28, 180, 44}),
                        .function = BitSwitchOptions::kSetOn,
                        .write = PanelAddress("LB", 72),
                        .off = Button("LB72 ON"),
                        .on = Button("LB72 is ON", kGreen, kWhite)}));
    b.Add(p, ScreenSwitch({.frame = Frame("PopupToScreen0", {20, 100, 120, 44}),
                           .function = ScreenSwitchOptions::kGoTo,
                           .target = 0,
                           .face = Button("Screen 0", kPressedBlue)}));
    b.Add(p, ScreenSwitch({.frame = Frame("PopupClose", {160, 100, 120, 44}),
                           .function = ScreenSwitchOptions::kClosePopup,
                           .face = Button("Close")}));
}

// The way from screen 1 to the functions screen.
void FunctionsLink(DrawingBuilder& b) {
    const Rect to{240, 380, 160, 48};
    b.Add(1, ScreenSwitch({.frame = Frame("ToFunctions", to),
                           .function = ScreenSwitchOptions::kGoTo,
                           .target = kFunctionsPage,
                           .face = Button("Functions  >", kPressedBlue)}));
    Label(b, 1, "ToFunctionsLabel", to, "users, recipes, popups", 200);
}

// Screen 5: a trend of the tank's level and the motor's temperature (LW41, LW42, which the plant model
// moves) sampled while LB80 is 1, an XY chart of the panel clock's seconds and minutes (LW4000, LW4001), and the alarms: LB10..LB12 as discrete alarms and LW41 against the
// limits 10, 20, 80 and 90, in an alarm display and a scrolling alarm bar. Reached from screen 1.
constexpr int kTrendsPage = 5;

void AlarmTablesOfTheDemo(DrawingBuilder& b) {
    AlarmTablesOptions tables;
    tables.discreteFirst = PanelAddress("LB", 10);
    tables.discrete = {{"LB10 is on 开"}, {"LB11 is held"}, {"LB12 toggled"}};
    tables.analogFirst = PanelAddress("LW", 41);
    AnalogAlarm level;
    const char* messages[] = {"LW41 very low", "LW41 low", "LW41 high", "LW41 very high"};
    const char* limits[] = {"10", "20", "80", "90"};
    for (std::size_t n = 0; n < 4; ++n) level.levels[n] = {true, messages[n], limits[n]};
    tables.analog = {level};
    b.Add(0, AlarmTables(tables));
}

void TrendsScreen(DrawingBuilder& b) {
    constexpr int kPage = kTrendsPage;
    engine::Page& page = b.Page(kPage);
    page.SetSize(kPanelWidth, kPanelHeight);
    page.SetBackColor(kPageBack);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(kPage).Name("Trends").Text());
    Title(b, kPage, "Screen 5  趋势与报警 Trends and alarms");

    const Address clock = PanelAddress("LW", 4000), sampling = PanelAddress("LB", 80);
    b.Add(kPage, Chart({.frame = Frame("Trend", {40, 64, 440, 200}),
                        .values = PanelAddress("LW", 41),
                        .enable = sampling,
                        .clear = PanelAddress("LB", 81),
                        .pens = {{"0", "100", kRed}, {"0", "100", kBlue}},
                        .points = 60,
                        .minimum = "0",
                        .maximum = "100"}));
    Label(b, kPage, "TrendLabel", {40, 64, 440, 200}, "level LW41 (red), temperature LW42 (blue), while LB80 is on",
          0);
    b.Add(kPage, Chart({.frame = Frame("Xy", {520, 64, 240, 200}),
                        .xy = true,
                        .values = clock,
                        .enable = sampling,
                        .clear = PanelAddress("LB", 81),
                        .pens = {{"0", "60", kGreen}},
                        .points = 60,
                        .minimum = "0",
                        .maximum = "60",
                        .xMinimum = "0",
                        .xMaximum = "60"}));
    Label(b, kPage, "XyLabel", {520, 64, 240, 200}, "seconds across, minutes up", 0);

    b.Add(kPage, AlarmDisplay({.frame = Frame("Alarms", {40, 300, 720, 150}), .rows = 6}));
    b.Add(kPage,
          AlarmBar(
              {.frame = Frame("AlarmBar", {40, 470, 720, 32}), .step = 6, .face = Button("", kWhite, kRed)}));

    const double row = 540, height = 40;
    // The charts clear on a rising clear bit, seen at a sampling tick: "Clear" sets LB81 and stays lit
    // until "Sample" resets it, so one click clears, however short.
    const Address clearBit = PanelAddress("LB", 81);
    b.Add(kPage, CombinationKey({.frame = Frame("SamplingOn", {40, row, 120, height}),
                                 .actions = {{.type = CombinationAction::kSetBit, .address = sampling},
                                             {.type = CombinationAction::kResetBit, .address = clearBit}},
                                 .face = Button("Sample LB80")}));
    b.Add(kPage, BitSwitch({.frame = Frame("SamplingOff", {170, row, 100, height}),
                            .function = BitSwitchOptions::kSetOff,
                            .write = sampling,
                            .monitor = BitSwitchOptions::kNoMonitor,
                            .off = Button("Stop")}));
    b.Add(kPage, BitSwitch({.frame = Frame("ClearCharts", {280, row, 100, height}),
                            .function = BitSwitchOptions::kSetOn,
                            .write = clearBit,
                            .off = Button("Clear"),
                            .on = Button("Cleared", kPressedBlue)}));
    b.Add(kPage, WordSwitch({.frame = Frame("TrendsDownLW41", {390, row, 110, height}),
                             .function = WordSwitchOptions::kSubtract,
                             .constant = "10",
                             .minimum = "0",
                             .maximum = "100",
                             .write = PanelAddress("LW", 41),
                             .face = Button("LW41 - 10")}));
    b.Add(kPage, WordSwitch({.frame = Frame("TrendsUpLW41", {510, row, 110, height}),
                             .function = WordSwitchOptions::kAdd,
                             .constant = "10",
                             .minimum = "0",
                             .maximum = "100",
                             .write = PanelAddress("LW", 41),
                             .face = Button("LW41 + 10")}));
    b.Add(kPage, ScreenSwitch({.frame = Frame("TrendsToScreen1", {640, row, 140, height}),
                               .function = ScreenSwitchOptions::kGoTo,
                               .target = 1,
                               .face = Button("<  Screen 1", kPressedBlue)}));
    // The way in, on screen 1.
    b.Add(1, ScreenSwitch({.frame = Frame("ToTrends", {420, 380, 160, 48}),
                           .function = ScreenSwitchOptions::kGoTo,
                           .target = kPage,
                           .face = Button("Trends  >", kPressedBlue)}));
    AlarmTablesOfTheDemo(b);
}

}  // namespace

std::unique_ptr<engine::Drawing> DemoProject() {
    DrawingBuilder b;
    StartScreen(b);
    OverviewScreen(b);
    DisplaysScreen(b);
    FunctionsScreen(b);
    PopupScreen(b);
    FunctionsLink(b);
    RecipeTable(b);
    TrendsScreen(b);
    return b.Take();
}

}  // namespace projectbuilder
