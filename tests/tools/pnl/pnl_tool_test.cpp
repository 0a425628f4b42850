// The pnl tool as a user runs it: output on stdout, errors on stderr with a non-zero status.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QImage>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/process.h"

namespace {

// Runs the built pnl program through the shell with stderr sent to /dev/null, so `out` holds only
// what it printed to stdout; the error cases rely on this to check that nothing reached stdout.
sim::test::ProgramRun Pnl(const std::string& arguments) {
    return sim::test::RunCommand(std::string(HMI_RUN_DIR) + "/pnl " + arguments + " 2>/dev/null");
}

// The committed demo drawing read by every case here; page 0 holds the object at index 1 that the
// list and get checks name.
const std::string kDemo = std::string(HMI_SOURCE_DIR) + "/demo/demo.pnl";

TEST(PnlTool, ListAndGetPrintTheDrawing) {
    sim::test::ProgramRun list = Pnl("list " + kDemo + " 0");
    EXPECT_EQ(list.status, 0);
    // A substring search, so other objects may appear in the listing; only the line for object 1
    // is pinned.
    EXPECT_NE(list.out.find("1 group Lamp1 14 40 80 80 80\n"), std::string::npos) << list.out;
    sim::test::ProgramRun get = Pnl("get " + kDemo + " 0 1 shape1.TXT1.text");
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "ON\n");
}

TEST(PnlTool, RenderWritesAPngOfThePageSize) {
    auto out = std::filesystem::temp_directory_path() / "pnl_tool_test.png";
    // Removing a file left by an earlier run makes the size and pixel checks read this run's
    // image.
    std::filesystem::remove(out);
    EXPECT_EQ(Pnl("render " + kDemo + " 0 " + out.string()).status, 0);
    QImage image(QString::fromStdString(out.string()));
    EXPECT_EQ(image.size(), QSize(800, 600));
    // Masking with 0xFFFFFF drops the alpha byte of the QRgb, so only the RGB value is compared.
    EXPECT_EQ(image.pixel(326, 86) & 0xFFFFFF, 0xFF0000u);  // the red alarm box (colour 255)
    std::filesystem::remove(out);
}

TEST(PnlTool, ErrorsExitNonZero) {
    struct Case {
        std::string arguments;
        int status;
    } cases[] = {
        {"", 2},
        {"list " + kDemo, 2},
        {"list " + kDemo + " x", 2},
        {"frobnicate " + kDemo + " 0", 2},
        {"list /no/such.pnl 0", 1},
        {"list " + kDemo + " 7", 1},
        {"get " + kDemo + " 0 99 name", 1},
        {"get " + kDemo + " 0 1 SHAPE9.visible", 1},
    };
    // Status 2 covers malformed command lines: no arguments, no page, a page that is not a number,
    // an unknown verb. Status 1 covers well-formed commands that name a file, page, object or
    // property that does not exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        sim::test::ProgramRun run = Pnl(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
