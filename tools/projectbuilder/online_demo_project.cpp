/*
 * Builds the online demo drawing as a single page 0. The page's extra text holds the project
 * settings, with PLC 1 as a Modbus RTU port, and its config text holds the screen record. On the
 * page go a title bar, numeric displays of 4x registers, a numeric input, a bar graph, a heartbeat
 * lamp, and switches with lamps for four coils. Plc, Face, Label and Value keep addresses, faces
 * and rows uniform, and the finished drawing is moved out to the caller.
 */
#include "tools/projectbuilder/online_demo_project.h"

#include <string>

#include "engine/pnl/codepage.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"
#include "tools/projectbuilder/shapes.h"

namespace projectbuilder {

namespace {

constexpr int kTitleBar = Rgb(0, 64, 128);
constexpr int kWhite = Rgb(255, 255, 255);
constexpr int kInk = Rgb(32, 36, 40);
constexpr int kButton = Rgb(208, 214, 224);
constexpr int kButtonEdge = Rgb(80, 90, 104);
constexpr int kLampOff = Rgb(64, 64, 64);
constexpr int kGreen = Rgb(40, 170, 70);
constexpr int kAmber = Rgb(255, 176, 0);
constexpr int kPressedBlue = Rgb(150, 200, 250);

// The PLC's registers, on link 1, station 1 unless another is named.
Address Plc(const char* registerName, int index, int station = 1) {
    // The index becomes the decimal address text, so Plc("0x", 10) names register "0x" at address
    // "10".
    return Address{1, station, registerName, std::to_string(index)};
}

// Only background and ink vary, so Face("OFF", kLampOff, kWhite) is white text on the lamp-off
// grey with the usual edge.
Picture Face(std::string text, int back = kButton, int ink = kInk) {
    return {.text = std::move(text), .backColor = back, .textColor = ink, .lineColor = kButtonEdge};
}

void Label(DrawingBuilder& b, const std::string& name, Rect rect, std::string_view text) {
    // Captions are UTF-8 here and are converted to the code page, since drawing texts hold code
    // page bytes.
    b.Add(0, TextObject(name, rect, engine::Utf8ToCodePage(text), {.color = kInk, .size = 14, .align = 4}));
}

// The caption sits at x 40, 300 wide, on the display's row, and the display is 120 x 40 at `left`.
// An empty caption gives a bare display, as used for station 2's value.
void Value(DrawingBuilder& b, const std::string& name, double top, int index, std::string_view caption,
           int station = 1, double left = 350) {
    if (!caption.empty()) Label(b, name + "Label", {40, top, 300, 40}, caption);
    b.Add(0, NumericDisplay({.frame = {.name = name, .rect = {left, top, 120, 40}},
                             .address = Plc("4x", index, station),
                             .format = {.totalDigits = 5},
                             .face = Face("", kWhite)}));
}

}  // namespace

std::unique_ptr<engine::Drawing> OnlineDemoProject() {
    DrawingBuilder b;
    PlcPort plc = ModbusRtuPort("demo-plc");
    plc.baudIndex = 7;  // 115200
    // ModbusRtuPort fills only the port text, PLC name and protocol, so the demo link's timeout
    // and retries are set here.
    plc.replyTimeout = 3;
    plc.retryCount = 1;
    // Start screen 0 is the number given to this screen in the record below.
    b.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).BeepOff(true).Plc(1, plc).Text());
    b.Page(0).SetConfigText(ScreenRecordBuilder().ScreenNumber(0).Name("Online").Text());
    b.Page(0).SetSize(800, 600);

    auto bar = BoxObject("Title", {0, 0, 800, 48}, kTitleBar, kTitleBar, 0);
    bar->SetProperty("text", engine::Utf8ToCodePage("Online demo: PLC 1, Modbus RTU on COM1"));
    bar->SetProperty("fontcolor", kWhite);
    bar->SetProperty("fontsize", 22);
    b.Add(0, std::move(bar));

    Value(b, "Seconds", 70, 0, "4x 0: seconds the PLC has run");
    Value(b, "Level", 120, 1, "4x 1: level, 0..100 and back");
    // A multi-drop line: station 2 has its own 4x 3, shown beside station 1's.
    Value(b, "Fixed", 170, 3, "4x 3: station 1's 4242, station 2's 5252");
    // This has the same row and register as Fixed but uses station 2. Left 480 starts it 10 pixels
    // past station 1's display, which ends at 470.
    Value(b, "Fixed2", 170, 3, "", 2, 480);
    Value(b, "CoilCount", 220, 4, "4x 4: coils 0..3 the PLC sees set");
    Label(b, "SetPointLabel", {40, 270, 300, 40}, "4x 5: set point (touch to enter)");
    // With no limits given, the input accepts the whole range of the default 16-bit unsigned type.
    b.Add(0, NumericInput({.frame = {.name = "SetPoint", .rect = {350, 270, 120, 40}},
                           .write = Plc("4x", 5),
                           .format = {.totalDigits = 5},
                           .face = Face("0", kWhite)}));
    // Under station 2's 4x 3 (it sits beside station 1's), beside the set point.
    b.Add(0, BarGraph({.frame = {.name = "LevelBar", .rect = {520, 220, 60, 130}}, .address = Plc("4x", 1)}));
    Label(b, "HeartbeatLabel", {620, 70, 160, 30}, "0x 10: heartbeat");
    b.Add(0, BitLamp({.frame = {.name = "Heartbeat", .rect = {650, 110, 60, 60}, .shape = Shape::Ellipse},
                      .address = Plc("0x", 10),
                      .off = Face("", kLampOff),
                      .on = Face("", kAmber)}));

    // Index k is both the coil number and the column, so each lamp shows the coil its switch
    // inverts.
    const char* names[] = {"Pump", "Fan", "Valve", "Heater"};
    for (int k = 0; k < 4; ++k) {
        // The columns start at 40, 225, 410 and 595. A lamp at left + 55 is centred under its
        // 170-wide switch, because 55 + 30 = 85.
        const double left = 40 + 185.0 * k;
        // The monitor defaults to the write address, so the ON face follows the coil's state.
        b.Add(0, BitSwitch({.frame = {.name = std::string(names[k]) + "Switch", .rect = {left, 360, 170, 60}},
                            .function = BitSwitchOptions::kInvert,
                            .write = Plc("0x", k),
                            .off = Face(std::string(names[k]) + " 0x" + std::to_string(k)),
                            .on = Face(std::string(names[k]) + " ON", kPressedBlue)}));
        b.Add(0, BitLamp({.frame = {.name = std::string(names[k]) + "Lamp",
                                    .rect = {left + 55, 440, 60, 60},
                                    .shape = Shape::Ellipse},
                          .address = Plc("0x", k),
                          .off = Face("OFF", kLampOff, kWhite),
                          .on = Face("ON", kGreen, kWhite)}));
    }
    Label(b, "Hint", {40, 530, 720, 40},
          "Start: scripts/run-demo-online.sh   (the demo PLC is tools/plcsim)");
    return b.Take();
}

}  // namespace projectbuilder
