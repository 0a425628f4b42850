/*
 * Writes a large benchmark project as one JSON object whose "pages" array gets one serialised page
 * per screen, written as soon as it is built. WriteScaleProject checks the counts, then builds
 * each screen with MakePage and writes it with engine::WritePageText. MakePage lays the parts out
 * in a grid and asks MakePart for each one in turn. A single Registers object lives across all
 * screens, so bit and word addresses keep rising from page to page, and no two parts share one.
 */
#include "tools/projectbuilder/scale_project.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/pnl/pnl_writer.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace projectbuilder {
namespace {

constexpr double kPageWidth = 800, kPageHeight = 600;
constexpr int kMaxScreens = 200;  // the screen table's capacity
constexpr int kWordCapacity = 204800, kBitCapacity = 409600;  // LW and LB

// Hands out the registers of the project: each part gets bits and words no other part uses.
class Registers {
  public:
    Address Bit() { return Take(m_bits, 1, kBitCapacity, "LB"); }
    Address Words(int count) { return Take(m_words, count, kWordCapacity, "LW"); }

  private:
    // Hands out addresses in order: with next at 0, Words(3) returns LW0 and moves next to 3. The
    // check allows the last cell, so at next 204799 a single word is still given.
    static Address Take(int& next, int count, int capacity, const char* area) {
        if (next + count > capacity)
            throw std::invalid_argument(std::string("the project needs more registers than ") + area +
                                        " holds");
        const int index = next;
        next += count;
        return PanelAddress(area, index);
    }
    int m_bits = 0, m_words = 0;
};

// A picture that sets only its text.
Picture Face(std::string text) {
    return {.text = std::move(text)};
}

// Part `kind` (0 .. kScalePartTypes - 1) in `frame`, with registers of its own.
std::unique_ptr<engine::DrawObject> MakePart(int kind, const PartFrame& frame, Registers& registers) {
    // Kinds 0 to 15 are listed; the default covers kind 16, the last of the kScalePartTypes types.
    switch (kind) {
        case 0:
            return BitLamp({.frame = frame, .address = registers.Bit(), .off = Face("0"), .on = Face("1")});
        case 1:
            return MultistateLamp(
                {.frame = frame, .address = registers.Words(1), .pictures = {Face("0"), Face("1"), Face("2")}});
        case 2:
            return BitSwitch({.frame = frame,
                              .function = BitSwitchOptions::kInvert,
                              .write = registers.Bit(),
                              .off = Face("off"),
                              .on = Face("on")});
        case 3:
            return WordSwitch({.frame = frame,
                               .function = WordSwitchOptions::kAdd,
                               .constant = "1",
                               .write = registers.Words(1),
                               .face = Face("+1")});
        case 4:
            return FunctionKey({.frame = frame, .function = 19, .face = Face("F")});
        case 5:
            return MultistateSwitch(
                {.frame = frame, .address = registers.Words(1), .pictures = {Face("A"), Face("B")}});
        case 6:
            return NumericDisplay({.frame = frame, .address = registers.Words(1), .face = Face("0")});
        case 7:
            return NumericInput({.frame = frame, .write = registers.Words(1), .face = Face("0")});
        case 8:
            return AsciiDisplay({.frame = frame, .address = registers.Words(1), .length = 2, .face = Face("")});
        case 9:
            return AsciiInput({.frame = frame, .write = registers.Words(1), .length = 2, .face = Face("")});
        case 10:
            return MessageDisplay(
                {.frame = frame, .address = registers.Words(1), .messages = {{.text = "stop"}, {.text = "run"}}});
        case 11:
            return TimeDisplay({.frame = frame, .format = 1, .face = Face("")});
        case 12:
            return DateDisplay({.frame = frame, .face = Face("")});
        case 13:
            return BarGraph({.frame = frame, .address = registers.Words(1)});
        case 14:
            return Meter({.frame = frame, .address = registers.Words(1)});
        case 15:
            // Three consecutive words, where the one-word parts take a single word.
            return DynamicCircle({.frame = frame, .address = registers.Words(3), .size = true});
        default:
            return GraphicsMove({.frame = frame, .address = registers.Words(3), .mode = 2});
    }
}

// Screen `screen` with its parts in a grid that fills the page.
engine::Page MakePage(int screen, int parts, Registers& registers) {
    engine::Page page;
    page.SetSize(kPageWidth, kPageHeight);
    page.SetConfigText(ScreenRecordBuilder().ScreenNumber(screen).Name("S" + std::to_string(screen)).Text());
    // Only screen 0 carries the project settings text.
    if (screen == 0) page.SetExtraText(ProjectSettingsBuilder().StartScreen(0).ScanTime(5).Text());
    // Chooses the column count so that cells come out about square on the 4:3 page. For example,
    // 10 parts give ceil(sqrt(13.33)) = 4 columns and 3 rows, so each cell is 200 by 200.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(parts * kPageWidth / kPageHeight))));
    const int rows = (parts + columns - 1) / columns;
    const double cellWidth = kPageWidth / columns, cellHeight = kPageHeight / rows;
    for (int i = 0; i < parts; ++i) {
        PartFrame frame;
        frame.name = "P" + std::to_string(i);
        // Each frame is one unit smaller than its cell, so neighbouring parts leave a gap of one
        // unit.
        frame.rect = {(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth - 1, cellHeight - 1};
        // Part types repeat every kScalePartTypes parts, which restarts the cycle on every screen.
        page.AddObject(MakePart(i % kScalePartTypes, frame, registers));
    }
    return page;
}

}  // namespace

bool WriteScaleProject(int screens, int parts, const std::string& path, std::string& error) {
    if (screens < 1 || parts < 1 || screens > kMaxScreens)
        throw std::invalid_argument("a scale project has 1 to 200 screens and at least one part");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    Registers registers;
    file << "{\"pages\": [\n";
    // Stops building pages once the stream has failed, including when the file could not be
    // opened.
    for (int screen = 0; screen < screens && file; ++screen) {
        // Puts a comma before every page except the first, which keeps the array valid JSON.
        if (screen) file << ",\n";
        file << engine::WritePageText(MakePage(screen, parts, registers));
    }
    file << "\n]}\n";
    // The stream's state after the flush reflects any earlier failed write or open, so this single
    // check covers the whole file.
    if (!file.flush()) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace projectbuilder
