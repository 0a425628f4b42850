// expect-screenshot as a CI job meets it: baselines beside the script, written when missing and on
// --update-screenshots, failures that leave the actual picture and a diff a person can read, masks for
// what moves on its own, the same pixels on a machine whose fonts are hidden, and the run's web page.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <filesystem>
#include <fstream>
#include <string>

#include "simulator/panel/skin.h"
#include "tests/support/hmisim_run.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"
#include "tools/projectbuilder/shapes.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using namespace projectbuilder;
using test::HmisimRun;

constexpr Rect kLamp{200, 200, 80, 60};
constexpr Rect kClock{10, 10, 120, 30};

// A lamp on LB12 (grey OFF, green ON), a clock with seconds and a text in Latin and Chinese letters.
std::string Fixture(const fs::path& folder) {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).ScanTime(5).Text());
    drawing.Page(0).SetSize(640, 480);
    BitLampOptions lamp;
    lamp.frame = {.name = "Lamp", .rect = kLamp};
    lamp.address = PanelAddress("LB", 12);
    lamp.off = {.text = "OFF", .backColor = Rgb(160, 160, 160)};
    lamp.on = {.text = "ON", .backColor = Rgb(40, 200, 60)};
    drawing.Add(0, BitLamp(lamp));
    drawing.Add(0, TimeDisplay({.frame = {.name = "Clock", .rect = kClock}, .format = 1}));
    drawing.Add(0, TextObject("Words", {300, 20, 320, 40}, "Tank 储罐 温度 Level", {.size = 24}));
    const std::string path = (folder / "visual.pnl").string();
    std::string error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

HmisimRun Hmisim(const std::string& project, const std::string& script, const std::string& options = "",
              const std::string& environment = "") {
    return test::RunHmisim(project, script, 1, 1, "", options, environment + HMI_RUN_DIR "/hmisim");
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The drawing's (0, 0) in the panel's picture: the skin's screen cut-out.
QPoint DrawingOrigin() {
    const auto skin = SkinFor(1, 0);
    return skin ? QPoint(skin->x, skin->y) : QPoint();
}

// The smallest rectangle around the pure red pixels of a diff picture.
QRect RedPixels(const QImage& diff) {
    QRect box;
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x)
            if (diff.pixel(x, y) == qRgb(255, 0, 0)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(HmisimScreenshot, AMissingBaselineIsWrittenAndFailsThenTheSameRunPasses) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    const std::string script = "set-clock 2024-03-05 07:04:09\nwait 500\nexpect-screenshot shots/panel.png\n";
    const HmisimRun first = Hmisim(project, script);
    EXPECT_EQ(first.status, 1) << first.err;
    EXPECT_TRUE(Has(first.err, "script.txt:3: expectation failed: no baseline " + (folder / "shots/panel.png").string()))
        << first.err;
    ASSERT_TRUE(fs::exists(folder / "shots/panel.png"));
    EXPECT_EQ(QImage((folder / "shots/panel.png").c_str()).size(), QImage(HMI_RUN_DIR "/bitmap/10.4.bmp").size());

    const HmisimRun second = Hmisim(project, script);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_FALSE(fs::exists(folder / "shots/panel.actual.png"));
    EXPECT_FALSE(fs::exists(folder / "shots/panel.diff.png"));
}

// The lamp on LB12 as `value` sets it, checked against lamp.png at the same panel time.
std::string LampScript(int value, const std::string& maxPixels = "") {
    return "set-clock 2024-03-05 07:04:09\nset LB 12 " + std::to_string(value) + "\nwait 500\nexpect-screenshot lamp.png" +
           maxPixels + "\n";
}

// The lamp turned on: the check fails naming the count and both pictures, the diff's red pixels lie on
// the lamp, and the JUnit failure names the pictures.
TEST(HmisimScreenshot, AChangedValueFailsWithItsDiffWhereTheChangeIs) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    ASSERT_EQ(Hmisim(project, LampScript(0), "--update-screenshots").status, 0);
    const HmisimRun failed = Hmisim(project, LampScript(1), "--junit " + (folder / "junit.xml").string());
    EXPECT_EQ(failed.status, 1) << failed.err;
    const std::string actual = (folder / "lamp.actual.png").string(), diff = (folder / "lamp.diff.png").string();
    EXPECT_TRUE(Has(failed.err, "pixels differ from " + (folder / "lamp.png").string())) << failed.err;
    EXPECT_TRUE(Has(failed.err, "see " + actual + " and " + diff)) << failed.err;
    std::ifstream junitFile(folder / "junit.xml");
    const std::string junit((std::istreambuf_iterator<char>(junitFile)), {});
    EXPECT_TRUE(Has(junit, "<failure message=\"") && Has(junit, "[[ATTACHMENT|" + diff + "]]") &&
                Has(junit, "[[ATTACHMENT|" + actual + "]]"))
        << junit;

    const QImage picture(diff.c_str());
    ASSERT_FALSE(picture.isNull());
    const QRect lamp = QRect(kLamp.left, kLamp.top, kLamp.width, kLamp.height).translated(DrawingOrigin());
    const QRect red = RedPixels(picture);
    EXPECT_FALSE(red.isEmpty());
    EXPECT_TRUE(lamp.adjusted(-1, -1, 1, 1).contains(red)) << "red pixels at " << red.x() << "," << red.y() << " "
                                                           << red.width() << "x" << red.height();
    EXPECT_GT(red.width() * red.height(), lamp.width() * lamp.height() / 2) << "the whole lamp changed colour";
    EXPECT_EQ(QImage(actual.c_str()).pixelColor(lamp.center() + QPoint(0, 20)), QColor(40, 200, 60));
}

// MAX_PIXELS forgives as many pixels; --update-screenshots takes the new picture, and the next plain
// run passes and removes what the failure left.
TEST(HmisimScreenshot, ForgivenPixelsAndAnUpdatedBaselinePass) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    ASSERT_EQ(Hmisim(project, LampScript(0), "--update-screenshots").status, 0);
    std::ofstream(folder / "lamp.actual.png") << "left by an earlier failure";
    const HmisimRun updated = Hmisim(project, LampScript(1, " 100000") + "expect-screenshot lamp.png\n",
                                     "--update-screenshots");
    EXPECT_EQ(updated.status, 0) << updated.err;
    EXPECT_FALSE(Has(updated.out, "script.txt:4: updated")) << "forgiven, not updated: " << updated.out;
    EXPECT_TRUE(Has(updated.out, "script.txt:5: updated the baseline " + (folder / "lamp.png").string())) << updated.out;
    EXPECT_FALSE(fs::exists(folder / "lamp.actual.png"));
    const HmisimRun passed = Hmisim(project, LampScript(1));
    EXPECT_EQ(passed.status, 0) << passed.err;
}

TEST(HmisimScreenshot, AMaskMakesAClockPassAcrossTwoClockSettings) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    const std::string mask = "mask " + std::to_string(int(kClock.left)) + " " + std::to_string(int(kClock.top)) +
                             " " + std::to_string(int(kClock.width)) + " " + std::to_string(int(kClock.height)) + "\n";
    auto at = [](const char* time) { return std::string("set-clock 2024-03-05 ") + time + "\nwait 500\n"; };
    ASSERT_EQ(Hmisim(project, at("07:04:09") + "expect-screenshot clock.png\n", "--update-screenshots").status, 0);
    const HmisimRun run = Hmisim(project, at("19:58:31") + "expect-screenshot clock.png\n" + mask +
                                              "expect-screenshot clock.png\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "script.txt:3: expectation failed:")) << "the clock is drawn, and changed: " << run.err;
    EXPECT_FALSE(Has(run.err, "script.txt:5:")) << "masked, it passes: " << run.err;
}

// A machine whose fontconfig knows no font at all draws every character as on this one: the panel's
// font comes from its file.
TEST(HmisimScreenshot, ThePixelsAreTheSameWithTheMachinesFontsHidden) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    std::ofstream(folder / "empty.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const std::string script = "set-clock 2024-03-05 07:04:09\nwait 500\nexpect-screenshot fonts.png\n";
    ASSERT_EQ(Hmisim(project, script, "--update-screenshots").status, 0);
    const HmisimRun hidden =
        Hmisim(project, script, "", "FONTCONFIG_FILE=" + (folder / "empty.conf").string() + " FONTCONFIG_PATH=" +
                                     folder.string() + " ");
    EXPECT_EQ(hidden.status, 0) << hidden.err;
    // The text is there at all: dark letters on the page's background.
    const QImage picture((folder / "fonts.png").c_str());
    const QPoint origin = DrawingOrigin();
    int dark = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 300; x < 620; ++x) dark += qGray(picture.pixel(origin + QPoint(x, y))) < 100 ? 1 : 0;
    EXPECT_GT(dark, 200) << "no text drawn";
}

// Every bad word is named with its line before anything runs.
TEST(HmisimScreenshot, BadWordsAreBadLines) {
    const fs::path folder = test::ScratchFolder();
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {"expect-screenshot panel.png -1", "bad pixel count"},
        {"expect-screenshot panel.png many", "bad pixel count"},
        {"mask 0 0 0 10", "bad size"},
        {"mask 0 0 10", "usage: mask X Y W H"},
        {"mask a 0 10 10", "is not a whole number"},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    const HmisimRun run = Hmisim(Fixture(folder), script);
    EXPECT_EQ(run.status, 2);
    int line = 0;
    for (const auto& c : cases) {
        const std::string said = "script.txt:" + std::to_string(++line) + ": ";
        const size_t at = run.err.find(said);
        const std::string reported = at == std::string::npos ? "" : run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_TRUE(Has(reported, c.said))
            << c.line << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(folder / "panel.png")) << "nothing ran";
}

// The demo's numeric keyboard and its popup window show in the picture a check compares: opened over
// the page each differs from the page's baseline in many more pixels than the part that opened it.
TEST(HmisimScreenshot, ThePopupAndTheKeyboardAreInThePicture) {
    const fs::path folder = test::ScratchFolder();
    const std::string demo = HMI_RUN_DIR "/demo/demo.pnl";
    auto run = [&](const std::string& script, const std::string& options) {
        return test::RunHmisim(demo, script, 1, 0, HMI_RUN_DIR, options);
    };
    const std::string toFunctions = "click 550 370\nclick 320 404\nwait 500\n";
    ASSERT_EQ(run("wait 500\nexpect-screenshot start.png\n" + toFunctions + "expect-screenshot functions.png\n",
                  "--update-screenshots")
                  .status,
              0);
    const HmisimRun open = run("wait 500\nclick 100 464\nwait 100\nexpect-screenshot start.png 5000\nkey Escape\n" +
                                   toFunctions + "click 250 390\nwait 500\nexpect-screenshot functions.png 5000\n",
                               "");
    EXPECT_EQ(open.status, 1) << open.err;
    EXPECT_TRUE(Has(open.err, "script.txt:4: expectation failed:")) << "the keyboard is not in the picture\n" << open.err;
    EXPECT_TRUE(Has(open.err, "script.txt:11: expectation failed:")) << "the popup is not in the picture\n" << open.err;
}

// The run's web page in headless Chromium: every picture of every check (baseline, actual, diff) loads,
// beside each expectation and what the run saw.
TEST(HmisimScreenshot, TheReportPageShowsEachCheckInABrowser) {
    if (test::RunCommand("command -v chromium >/dev/null").status != 0) GTEST_SKIP() << "no chromium";
    const fs::path folder = test::ScratchFolder();
    const std::string project = Fixture(folder);
    const std::string head = "set-clock 2024-03-05 07:04:09\nwait 500\n";
    ASSERT_EQ(Hmisim(project, head + "expect-screenshot a.png\nexpect-screenshot b.png\n", "--update-screenshots").status, 0);
    const fs::path report = folder / "report";
    const HmisimRun run = Hmisim(project, head + "expect-screenshot a.png\nset LB 12 1\nwait 500\nexpect-screenshot b.png\n"
                                       "expect LB 12 0\n",
                              "--report " + report.string());
    ASSERT_EQ(run.status, 1) << run.err;
    const std::string browser =
        "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=" + (folder / "profile").string() +
        " ";
    const std::string page = "file://" + (report / "index.html").string();
    const HmisimRun dom = test::RunCommand(browser + "--dump-dom " + page + " 2>" + (folder / "chromium.log").string());
    ASSERT_EQ(dom.status, 0) << "chromium failed";
    EXPECT_TRUE(Has(dom.out, "data-pictures=\"6 of 6 loaded\"")) << dom.out;
    for (const char* shown : {"expect-screenshot a.png", "expect-screenshot b.png", "LB 12 is 1, expected 0",
                              "pixels differ from"})
        EXPECT_TRUE(Has(dom.out, shown)) << shown;
}

}  // namespace
}  // namespace sim
