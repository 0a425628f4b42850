// hmisim --coverage and --coverage-html: what a set of scripts exercised, read back by a JSON parser
// and from the report's screen picture.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/hmisim_run.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
namespace pb = projectbuilder;

// Screen 0 "Main" with a lamp and two switches writing LB1 and LB2; screen 1 "Spare" with one switch,
// never shown.
std::string Project(const fs::path& folder) {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Name("Main").Text());
    d.Page(1).SetSize(640, 480);
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Name("Spare").Text());
    pb::BitLampOptions lamp;
    lamp.frame.name = "Lamp";
    lamp.frame.rect = {300, 10, 60, 60};
    lamp.address = pb::PanelAddress("LW", 30);
    lamp.bitSource = 1;
    d.Add(0, pb::BitLamp(lamp));
    for (int i = 0; i < 2; ++i) {
        pb::BitSwitchOptions button;
        button.frame.name = "Switch" + std::to_string(i + 1);
        button.frame.rect = {10, 100.0 + 100 * i, 100, 50};
        button.write = pb::PanelAddress("LB", i + 1);
        d.Add(0, pb::BitSwitch(button));
    }
    pb::BitSwitchOptions spare;
    spare.frame.name = "Spare";
    spare.frame.rect = {10, 10, 100, 50};
    spare.write = pb::PanelAddress("LB", 9);
    d.Add(1, pb::BitSwitch(spare));
    const std::string path = (folder / "covered.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

TEST(HmisimCoverage, ReportsScreensPartsAndRegistersOverEveryScript) {
    const fs::path folder = sim::test::ScratchFolder();
    std::ofstream(folder / "second.script") << "click 20 110\nwait 1000\n";
    const fs::path json = folder / "coverage.json", html = folder / "report";
    sim::test::HmisimRun run = sim::test::RunHmisim(
        Project(folder), "click 20 110\nwait 1500\nexpect LB 1 1\n", 1, 1, "",
        "--script " + (folder / "second.script").string() + " --coverage " + json.string() + " --coverage-html " +
            html.string());
    ASSERT_EQ(run.status, 0) << run.err;

    // Python's JSON parser prints one line per screen, part and register.
    std::ofstream(folder / "read.py")
        << "import json, sys\n"
           "r = json.load(open(sys.argv[1]))\n"
           "print('project', r['project'])\n"
           "for s in r['screens']:\n"
           "    print('screen', s['number'], s['name'], s['shown_ms'])\n"
           "    for p in s['parts']:\n"
           "        print(' part', p['index'], p['name'], p['type'], p['touched'], p['refreshed'] > 0)\n"
           "for g in r['registers']:\n"
           "    print('register', g['link'], g['area'], g['index'], g['read'] > 0, g['written'])\n";
    sim::test::HmisimRun parsed =
        sim::test::RunCommand("python3 " + (folder / "read.py").string() + " " + json.string());
    ASSERT_EQ(parsed.status, 0) << "the report does not parse";
    for (const char* line : {"project covered.pnl\n", "screen 0 Main 2500\n", " part 0 Lamp 14 0 True\n",
                             " part 1 Switch1 1 2 True\n", " part 2 Switch2 1 0 True\n", "screen 1 Spare 0\n",
                             " part 0 Spare 1 0 False\n", "register 0 LB 1 True ", "register 0 LW 30 True 0\n"})
        EXPECT_NE(parsed.out.find(line), std::string::npos) << "missing: " << line << "in:\n" << parsed.out;

    // The page names the part types, lists the registers, and pictures both screens: the untouched
    // switch is outlined in red, the touched one is not, and the switch of the screen never shown is
    // outlined too.
    std::ifstream page(html / "index.html");
    const std::string text((std::istreambuf_iterator<char>(page)), {});
    for (const char* fragment : {"<img src=\"screen-0.png\"", "<img src=\"screen-1.png\"", "<td>bit lamp 14</td>",
                                 "<td>bit switch 1</td>", "<h2>Registers</h2>", "<td>0</td><td>LW 30</td>",
                                 "never shown (pictured as drawn)"})
        EXPECT_NE(text.find(fragment), std::string::npos) << "missing: " << fragment << "\nin:\n" << text;
    QImage picture((html / "screen-0.png").string().c_str());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(10, 225), QColor(Qt::red)) << "the untouched switch's left edge";
    EXPECT_NE(picture.pixelColor(10, 125), QColor(Qt::red)) << "the touched switch's left edge";
    QImage unshown((html / "screen-1.png").string().c_str());
    ASSERT_FALSE(unshown.isNull());
    EXPECT_EQ(unshown.pixelColor(10, 35), QColor(Qt::red)) << "the spare switch's left edge";
}

// The page as a browser shows it: headless Chromium loads it from the disk and its screenshot holds the
// red outline of the untouched switch (a red edge as tall as the switch).
TEST(HmisimCoverage, TheReportPageShowsTheOutlinesInABrowser) {
    if (sim::test::RunCommand("command -v chromium >/dev/null").status != 0) GTEST_SKIP() << "no chromium";
    const fs::path folder = sim::test::ScratchFolder();
    const fs::path html = folder / "report";
    sim::test::HmisimRun run = sim::test::RunHmisim(Project(folder), "click 20 110\nwait 500\n", 1, 1, "",
                                                          "--coverage-html " + html.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path shot = folder / "browser.png";
    // The flags keep a headless Chromium off the network and out of the user's profile.
    sim::test::HmisimRun browser = sim::test::RunCommand(
        "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync --user-data-dir=" +
        (folder / "profile").string() + " --window-size=800,1000 --screenshot=" + shot.string() + " file://" +
        (html / "index.html").string() + " 2>" + (folder / "chromium.log").string());
    ASSERT_EQ(browser.status, 0) << "chromium failed";
    QImage picture(shot.string().c_str());
    ASSERT_FALSE(picture.isNull()) << "no screenshot";
    int longest = 0;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0, run = 0; y < picture.height(); ++y) {
            run = picture.pixelColor(x, y) == QColor(Qt::red) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    EXPECT_GE(longest, 45) << "no red outline of the 50-pixel-high switch on the page";
}

}  // namespace
}  // namespace sim
