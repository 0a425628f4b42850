#pragma once
// Builders of the parts that draw the clock, pictures and moving geometry: the time, date and week
// displays, the picture and GIF displays, the bar graph, the meter, the flow pipe, the dynamic circle
// and rectangle, and the graphics move. Each writes its lines through the type's lines.h.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/draw_object.h"
#include "tools/projectbuilder/parts.h"

namespace projectbuilder {

struct ClockDisplayOptions {
    PartFrame frame{};
    int format = 0;  // time: 1 with seconds; date: 0..8 (order and separator)
    Picture face{};
};

struct WeekDisplayOptions {
    PartFrame frame{};
    std::array<std::string, 7> texts{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};  // Sunday first
    std::array<bool, 7> blink{};
    int blinkColour = Rgb(255, 200, 0);  // the first blink colour on every weekday
    int secondColour = Rgb(20, 20, 20);
    Picture face{};
};

// The frames of a picture or GIF display are image objects "rect1" .. "rectN" of picture files next to
// the drawing; `frameIndex` picks a frame of an animated GIF (-1: the file's only picture).
struct FrameFile {
    std::string file{};
    int frameIndex = -1;
};

struct PictureDisplayOptions {
    PartFrame frame{};
    int mode = 1;      // 0 a bit picks the picture, 1 a word, 2 automatic
    int wordSize = 0;  // 0 16-bit, 1 32-bit
    Address address{};
    int steps = 5;  // automatic: 100 ms steps per picture
    std::vector<FrameFile> frames{};
};

struct GifDisplayOptions {
    PartFrame frame{};
    std::vector<FrameFile> frames{};
};

struct BarGraphOptions {
    PartFrame frame{};
    Address address{};
    int dataType = 0;
    int direction = 0;   // 0 up, 1 down, 2 left, 3 right
    int centreMode = 0;  // 1: from the centre value
    std::string minimum = "0", maximum = "100", centre = "0";
    bool alarmColours = false;
    std::string low = "0", high = "0";
    int front = Rgb(40, 160, 60), back = Rgb(40, 160, 60);
    int lowFront = Rgb(40, 90, 220), lowBack = Rgb(40, 90, 220);
    int highFront = Rgb(220, 40, 40), highBack = Rgb(220, 40, 40);
    int background = Rgb(235, 235, 235), frameColour = Rgb(70, 74, 80);
};

struct MeterOptions {
    PartFrame frame{};
    Address address{};
    int dataType = 0;
    std::string minimum = "0", maximum = "100", zero = "0";
    int dial = 0, direction = 0, style = 0;
    int needleColour = Rgb(220, 30, 30);
    int popupNeedleColour = Rgb(220, 30, 30);
    int faceColour = Rgb(245, 245, 240);
};

struct FlowPipeOptions {
    PartFrame frame{};
    Address control{};
    int segments = 4;
    int speed = 0;
    int direction = 1;
    int front = Rgb(90, 90, 90), back = Rgb(150, 150, 150);
    int highFront = Rgb(0, 120, 255), highBack = Rgb(0, 160, 255);
};

struct DynamicShapeOptions {
    PartFrame frame{};
    Address address{};
    bool position = false, size = false;
    int valueWidth = 0;   // 0 16-bit values, 1 32-bit values
    int fixedCorner = 0;  // rectangle sized only
    int colour = Rgb(250, 170, 40);
};

struct GraphicsMoveOptions {
    PartFrame frame{};
    Address address{};
    int valueWidth = 0;
    int mode = 0;
    int a = 0, b = 100, c = 0, d = 100;
    std::vector<Picture> pictures{{}};
};

std::unique_ptr<engine::DrawObject> TimeDisplay(const ClockDisplayOptions& options);
std::unique_ptr<engine::DrawObject> DateDisplay(const ClockDisplayOptions& options);
std::unique_ptr<engine::DrawObject> WeekDisplay(const WeekDisplayOptions& options);
std::unique_ptr<engine::DrawObject> PictureDisplay(const PictureDisplayOptions& options);
std::unique_ptr<engine::DrawObject> GifDisplay(const GifDisplayOptions& options);
std::unique_ptr<engine::DrawObject> BarGraph(const BarGraphOptions& options);
std::unique_ptr<engine::DrawObject> Meter(const MeterOptions& options);
std::unique_ptr<engine::DrawObject> FlowPipe(const FlowPipeOptions& options);
std::unique_ptr<engine::DrawObject> DynamicCircle(const DynamicShapeOptions& options);
std::unique_ptr<engine::DrawObject> DynamicRectangle(const DynamicShapeOptions& options);
std::unique_ptr<engine::DrawObject> GraphicsMove(const GraphicsMoveOptions& options);

}  // namespace projectbuilder
