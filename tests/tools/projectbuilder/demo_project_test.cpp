// The demo project as the simulator loads it, and the committed copy kept equal to the program's output.

#include "tools/projectbuilder/demo_project.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/model/view.h"
#include "engine/pnl/pnl_reader.h"
#include "engine/pnl/pnl_writer.h"
#include "simulator/memory/register_address.h"
#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/common/handler_steps.h"
#include "simulator/parts/registry.h"
#include "simulator/project/part_config.h"
#include "simulator/project/project_tables.h"

namespace projectbuilder {
namespace {

// Reads the file in binary mode so CR LF pairs reach the byte-for-byte comparison unchanged.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts CR LF pairs; each one ends a line. A last line with no CR LF after it is not counted:
// "a\r\nb\r\n" gives 2 and "a\r\nb" gives 1. The next search starts at at + 2, just past the pair,
// so no pair is counted twice.
int WrittenLines(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
}

// The JSON screen table the demo is built from, used both by the in-process build and by the
// command-line runs.
const std::string kTable = std::string(HMI_SOURCE_DIR) + "/demo/demo-screens.json";

// Returns the program's exit status, or -1 when std::system reports that it did not exit normally,
// for example because a signal ended it. Stderr is dropped.
int RunBuilder(const std::string& arguments) {
    const std::string command = std::string(HMI_RUN_DIR) + "/projectbuilder " + arguments + " 2>/dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class DemoProjectTest : public ::testing::Test {
  protected:
    // Writes the built demo to text and parses it back, so the tests see only what survives the
    // file form. The project tables are loaded from the view, so the drawing must be set first.
    void SetUp() override {
        // Through the file form, as the simulator gets it.
        std::string error;
        // On a parse failure `error` holds the message, and ASSERT_TRUE ends SetUp before the view
        // is used.
        auto drawing = engine::ReadDrawingText(engine::WriteDrawingText(*DemoProject(kTable)), "demo", error);
        ASSERT_TRUE(drawing) << error;
        view.SetDrawing(std::move(drawing));
        sim::LoadProjectTables(view, *tables);
    }

    engine::View view;
    // Filled by LoadProjectTables in SetUp; the tests read the settings, screens and recipes from
    // it.
    std::unique_ptr<sim::ProjectTables> tables = std::make_unique<sim::ProjectTables>();
};

TEST_F(DemoProjectTest, SettingsAndScreens) {
    const sim::ProjectSettings& s = tables->settings;
    EXPECT_EQ(s.startScreen, 0);
    EXPECT_EQ(s.scanTime, 5);
    EXPECT_EQ(s.beepOff, 0);
    EXPECT_EQ(s.initialUserLevel, 1);
    EXPECT_EQ(s.orientation, 0);
    EXPECT_EQ(s.recipeFlag, 1);
    EXPECT_EQ(tables->recipes.GroupCount(), 3);

    // Base screens 0 to 3 and 5 fill the panel; screen 4 is a popup window.
    ASSERT_EQ(view.PageCount(), 6);
    // The screen table has one record per page, so a record can be looked up by its page index.
    ASSERT_EQ(tables->screens.count, 6);
    for (int page : {0, 1, 2, 3, 5}) {
        // Record k carries screen number k, so a page index and a screen number are the same here.
        EXPECT_EQ(tables->screens.records[static_cast<std::size_t>(page)].screenNumber, page);
        EXPECT_TRUE(tables->screens.IsBaseScreen(page));
        EXPECT_EQ(view.PageAt(page)->Width(), 800);
        EXPECT_EQ(view.PageAt(page)->Height(), 600);
    }
    // Screen 4 is left out of the loop above, so its page is not checked against the 800 by 600
    // panel.
    EXPECT_EQ(tables->screens.records[4].kind, sim::ScreenRecord::kPopupWindow);
}

TEST_F(DemoProjectTest, PartsFitThePanelAndTheirTypes) {
    int parts = 0;
    for (int page = 0; page < view.PageCount(); ++page) {
        const engine::Page& p = *view.PageAt(page);
        // Every object on every page must lie inside the 800 by 600 panel, plain drawings and
        // parts alike.
        for (int i = 0; i < p.ObjectCount(); ++i) {
            const engine::DrawObject& o = *p.ObjectAt(i);
            SCOPED_TRACE("page " + std::to_string(page) + " " + o.Name());
            EXPECT_GE(o.Left(), 0);
            EXPECT_GE(o.Top(), 0);
            EXPECT_LE(o.Right(), 800);
            EXPECT_LE(o.Bottom(), 600);
            // Objects with type code 0 are not counted as parts and skip the line and picture
            // checks.
            if (o.TypeCode() == 0) continue;
            ++parts;
            // A part's text must not reach past its type's lines: those would never be read.
            EXPECT_LE(WrittenLines(o.ConfigText()), sim::PartLineCount(o.TypeCode()));
            // The parts that draw geometry or frames have children of their own instead of pictures.
            static constexpr int kNoPictures[] = {19, 23, 24, 25, 26, 28, 30, 31, 32, 79};
            // Parts whose type codes appear in kNoPictures are not required to have the SHAPE0
            // picture properties.
            if (std::find(std::begin(kNoPictures), std::end(kNoPictures), o.TypeCode()) !=
                std::end(kNoPictures))
                continue;
            EXPECT_TRUE(o.GetProperty("SHAPE0.rc2.backColor"));
            EXPECT_TRUE(o.GetProperty("SHAPE0.txt1.text"));
        }
    }
    // A lower bound of 15 keeps the loop from passing on a project that has almost no parts.
    EXPECT_GE(parts, 15);
}

TEST_F(DemoProjectTest, TheFirstLampIsBoundToLB10) {
    // Object 1 on page 0, the same object the pnl tool's list test expects as "Lamp1".
    const engine::DrawObject& lamp = *view.PageAt(0)->ObjectAt(1);
    EXPECT_EQ(lamp.Name(), "Lamp1");
    EXPECT_EQ(lamp.TypeCode(), 14);
    sim::PartRecord record;
    // LoadPartConfig takes a non-const pointer, hence the const_cast. It fills record.config with
    // the lamp's lines as the simulator reads them.
    sim::LoadPartConfig(record, const_cast<engine::DrawObject*>(&lamp));
    // The lamp's address group starts at kGroup, and each field sits at a fixed offset from that
    // line.
    const int group = sim::BitLampLines::kGroup;
    EXPECT_EQ(record.config.Number(group + sim::kGroupLink), 0);
    EXPECT_EQ(record.config.Text(group + sim::kGroupRegister), "LB");
    EXPECT_EQ(record.config.Text(group + sim::kGroupAddress), "10");
}

TEST(DemoProject, TheCommittedCopyIsTheProgramOutput) {
    const auto out = std::filesystem::temp_directory_path() / "project_builder_test_demo.pnl";
    std::filesystem::remove(out);
    // ASSERT stops the test when the program fails, so the comparisons below never read a file
    // that was not written.
    ASSERT_EQ(RunBuilder("demo " + kTable + " " + out.string()), 0);
    const std::string written = ReadFile(out.string());
    std::filesystem::remove(out);
    // The program's output must match the in-process write, and the committed demo.pnl must match
    // both, byte for byte.
    EXPECT_EQ(written, engine::WriteDrawingText(*DemoProject(kTable)));
    EXPECT_EQ(ReadFile(std::string(HMI_SOURCE_DIR) + "/demo/demo.pnl"), written)
        << "demo/demo.pnl is stale: regenerate it with projectbuilder demo demo/demo-screens.json demo/demo.pnl";
}

TEST(DemoProject, ProgramErrors) {
    // Status 2 for wrong arguments: none, too few, or an unknown verb. Status 1 when the arguments
    // are well-formed but the output folder or the table file does not exist.
    EXPECT_EQ(RunBuilder(""), 2);
    EXPECT_EQ(RunBuilder("demo"), 2);
    EXPECT_EQ(RunBuilder("demo x.pnl"), 2);
    EXPECT_EQ(RunBuilder("other x.pnl"), 2);
    EXPECT_EQ(RunBuilder("demo " + kTable + " /no/such/folder/demo.pnl"), 1);
    EXPECT_EQ(RunBuilder("demo /no/such/table.json /tmp/project_builder_test_unwritten.pnl"), 1);
}

// A mistake in a screen table is refused with the place it sits at, never built into a project that
// silently lacks a setting.
TEST(ScreenTable, MistakesAreNamed) {
    // A one-screen table with a %s slot. The lambda puts one object's JSON into the slot, so each
    // case changes a single object.
    const std::string screen = R"({"screens": [{"name": "A", "objects": [%s]}]})";
    auto table = [&](const std::string& object) {
        std::string text = screen;
        // The lambda's return type is deduced as std::string, so the reference returned by replace
        // is copied out.
        return text.replace(text.find("%s"), 2, object);
    };
    const struct {
        std::string text, message;
    } cases[] = {
        {"{", "no JSON"},
        {"{}", "\"screens\" is missing"},
        {R"({"screens": [], "colour": {}})", "colour: no such setting"},
        {table(R"({"type": "BitLamp", "name": "L", "adress": "LB1"})"), "screen 0 / L / adress: no such setting"},
        {table(R"({"type": "BitLamp", "name": "L", "address": "LB1x"})"), "screen 0 / L / address"},
        {table(R"({"type": "BitLamp", "name": "L", "address": "LB"})"), "screen 0 / L / address"},
        {table(R"({"type": "BitLamp", "name": "L", "on": {"backColor": "mauve"}})"), "L / on / backColor"},
        {table(R"({"type": "BitLamp", "name": "L", "rect": [1, 2, 3]})"), "L / rect"},
        {table(R"({"type": "BitSwitch", "name": "S", "function": "toggle"})"), "S / function: one of setOn"},
        {table(R"({"type": "Lamp", "name": "X"})"), "no object has the type \"Lamp\""},
        {table(R"({"name": "X"})"), "a \"type\" is expected"},
        {table(R"({"type": "Text", "name": "T", "text": "a", "caption": "b"})"), "T / caption"},
    };
    // Each case must throw. Its message must contain the expected fragment, which for object
    // errors includes the path, such as "screen 0 / L / address".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ProjectFromTable(c.text);
            // Reached only when ProjectFromTable returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            // A substring check, so each case pins where the mistake sits and the key words, not
            // the whole message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The table's shorthands read as their long forms: a palette colour and "#RRGGBB", a caption as its
// label, a picture as its caption over the table's face, a style's defaults under an entry.
TEST(ScreenTable, ShorthandsReadAsTheirLongForms) {
    // Uses a palette colour, a face colour given through the palette, a style used as a type, the
    // "LB3" address form, a text-only off picture and a caption.
    const std::string shorthand = R"({"colours": {"ink": "#102030"}, "face": {"textColor": "ink"},
        "styles": {"Heading": {"type": "Text", "size": 20}},
        "screens": [{"objects": [
          {"type": "BitLamp", "name": "L", "rect": [10, 10, 40, 20], "address": "LB3", "off": "OFF", "caption": "lamp"},
          {"type": "Heading", "name": "H", "rect": [0, 0, 10, 10], "text": "h", "color": "#102030"}]}]})";
    // 3153936 is 0x302010, the value of "#102030" with the first hex pair in the low byte: 0x10 +
    // 0x20·256 + 0x30·65536. The caption becomes a Label named LLabel under the lamp's rect.
    const std::string longhand = R"({"screens": [{"objects": [
          {"type": "BitLamp", "name": "L", "rect": [10, 10, 40, 20], "address": {"register": "LB", "address": "3"},
           "off": {"text": "OFF", "textColor": 3153936}},
          {"type": "Label", "name": "LLabel", "under": [10, 10, 40, 20], "text": "lamp", "width": 50},
          {"type": "Text", "name": "H", "rect": [0, 0, 10, 10], "text": "h", "color": 3153936, "size": 20}]}]})";
    // The written drawing texts are compared, so any difference in objects, their order or their
    // values fails the test.
    EXPECT_EQ(engine::WriteDrawingText(*ProjectFromTable(shorthand)),
              engine::WriteDrawingText(*ProjectFromTable(longhand)));
}

}  // namespace
}  // namespace projectbuilder
