// The session recorder at a panel operated as in a window: a text typed on the ASCII keyboard across
// its two pages, partly with the PC keyboard and partly by clicks; a popup whose keyboard took the
// pointer's release, closed with Escape. The recording names each key by what it says, checks the
// texts written at its end, and replays headless with exit 0.

#include "simulator/session/session_recorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/keyboards/typed_key.h"
#include "simulator/panel/panel.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/display_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace pb = projectbuilder;

// Screen 0: a text input of 6 characters on LW 100 at (20, 20) and a switch to popup screen 1 at
// (20, 80). The popup (200 x 100): a text input of 2 characters on LW 200 at (20, 20).
std::string TextProject() {
    pb::DrawingBuilder d;
    d.Page(0).SetExtraText(pb::ProjectSettingsBuilder().StartScreen(0).Text());
    d.Page(0).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(0).Text());
    d.Page(1).SetConfigText(pb::ScreenRecordBuilder().ScreenNumber(1).Popup(200, 100).Text());
    d.Page(0).SetSize(640, 480);
    d.Page(1).SetSize(200, 100);
    pb::AsciiInputOptions name;
    name.frame = {.name = "Name", .rect = {0, 0, 200, 50}};
    name.write = pb::PanelAddress("LW", 100);
    name.length = 6;
    d.Add(0, pb::AsciiInput(name));
    pb::ScreenSwitchOptions open;
    open.frame = {.name = "Open", .rect = {0, 60, 200, 50}};
    open.target = 1;
    d.Add(0, pb::ScreenSwitch(open));
    pb::AsciiInputOptions code;
    code.frame = {.name = "Code", .rect = {0, 0, 200, 50}};
    code.write = pb::PanelAddress("LW", 200);
    code.length = 2;
    d.Add(1, pb::AsciiInput(code));
    const std::string path = (test::ScratchFolder() / "text.pnl").string();
    std::string error;
    EXPECT_TRUE(d.Write(path, error)) << error;
    return path;
}

// A key pressed on the open keyboard: typed on the PC keyboard (a character or "Enter"), or clicked by
// the key's name in the keyboard drawing.
struct Press {
    enum { kTyped, kClicked } how;
    std::string what;
};

TEST(SessionRecorder, ATextTypedAcrossBothPagesAndAPopupClosedWithEscapeReplay) {
    const std::string project = TextProject();
    HeadlessHost host{LocalTime{2026, 12, 10, 8, 0, 0, 0, 4}};
    host.SetEcho(false);
    Panel panel{host};
    ASSERT_TRUE(panel.Start({project, 1, false, HMI_RUN_DIR, HMI_RUN_DIR}));
    std::ostringstream out;
    std::optional<SessionRecorder> recorder;
    recorder.emplace(panel, out, "text.pnl", "today");

    // The keys go to whichever page is open: the page switch opens the other page inside this driver.
    std::vector<Press> presses;
    size_t next = 0;
    host.SetModalDriver([&](ModalWindow& window) {
        while (!window.Closed() && next < presses.size()) {
            const Press& press = presses[next++];
            if (press.how == Press::kClicked)
                EXPECT_TRUE(PressKey(window, press.what)) << press.what;
            else
                EXPECT_TRUE(PressTypedKey(window, press.what == "Enter" ? "Enter" : "", press.what))
                    << press.what;
        }
    });
    // "AB12C": "b" typed in lower case, "1" typed on the letter page (the page turns), "2" and the turn
    // back clicked, "C" and Enter typed.
    presses = {{Press::kTyped, "A"},          {Press::kTyped, "b"},           {Press::kTyped, "1"},
               {Press::kClicked, "borderG2"}, {Press::kClicked, "borderG24"}, {Press::kTyped, "C"},
               {Press::kTyped, "Enter"}};
    panel.Touch(20, 20);
    panel.Release();
    host.Advance(200);
    panel.Touch(20, 80);
    panel.Release();
    ASSERT_NE(panel.OpenPopup(), nullptr);
    // On the popup: "Z9" and Enter; the release of that touch never comes, as in a window whose keyboard
    // took the pointer. Escape then closes the popup.
    presses.insert(presses.end(), {{Press::kTyped, "Z"}, {Press::kTyped, "9"}, {Press::kTyped, "Enter"}});
    panel.OpenPopup()->Touch(20, 20);
    host.Advance(300);
    panel.OpenPopup()->OnEscape();
    ASSERT_EQ(panel.OpenPopup(), nullptr);
    EXPECT_EQ(next, presses.size());
    recorder.reset();
    panel.Stop();

    const std::string script = out.str();
    // In this order; "AB12C" is 0x4241 0x3231 0x0043, "Z9" 0x395A.
    const char* const lines[] = {"touch 20 20",
                                 "key A",
                                 "key B",
                                 "key 1",
                                 "key 2",
                                 "key ABC",
                                 "key C",
                                 "key Enter",
                                 "release",
                                 "wait 200",
                                 "click 20 80",
                                 "expect-popup 1",
                                 "touch 20 20",
                                 "key Z",
                                 "key 9",
                                 "key Enter",
                                 "wait 300",
                                 "release",
                                 "close-popup",
                                 "expect-popup none",
                                 "expect LW 100 16961",
                                 "expect LW 101 12849",
                                 "expect LW 102 67",
                                 "expect LW 200 14682"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = script.find(std::string("\n") + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\nin:\n" << script;
        at = found + 1;
    }
    const test::HmisimRun replay = test::RunHmisim(project, script);
    EXPECT_EQ(replay.status, 0) << replay.err << "\nthe recording:\n" << script;
}

}  // namespace
}  // namespace sim
