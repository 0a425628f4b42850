// Checkpoints of a recorded session: each writes the panel as the window shows it beside the recording
// with its expect-screenshot line, and the headless replay of the recording holds them; in the window
// F12 asks for one.
#include "simulator/hosts/visual/recorded_checkpoints.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/qt/monitor_dlg.h"
#include "simulator/hosts/qt/panel_picture.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/panel/panel.h"
#include "simulator/session/session_recorder.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/skin_folder.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Records a short session with two checkpoints, then replays the script headless twice: as written
// it must exit with status 0, and with the click cut out it must exit with status 1 and name the
// second baseline in its error output.
TEST(RecordedCheckpoints, ABaselineBesideTheRecordingThatItsReplayHolds) {
    const fs::path folder = test::ScratchFolder();
    const std::string project = test::WritePanelFixture("checkpoints.pnl");
    HeadlessHost host;
    Panel panel(host);
    ASSERT_TRUE(panel.Start({project, 1, false, HMI_RUN_DIR, HMI_RUN_DIR, HMI_RUN_DIR}));
    // RenderPanel draws from this pair of view and skin, so the baselines are the panel as the
    // window would show it, skin included.
    const PanelLook look{panel.View(), panel.PanelSkin()};
    const fs::path recording = folder / "session.script";
    {
        // The stream, recorder and checkpoints live in this block so the ofstream is closed, and
        // the script fully on disk, before it is read back below.
        std::ofstream out(recording);
        SessionRecorder recorder(panel, out, "checkpoints.pnl", "2024-03-05 07:04");
        RecordedCheckpoints checkpoints(recording.string());
        std::string error;
        host.Advance(500);
        // After 500 ms of waiting this first checkpoint is expected to appear in the script as
        // "wait 500" followed by its expect-screenshot line.
        ASSERT_TRUE(checkpoints.Add(RenderPanel(look), recorder, error)) << error;
        panel.Touch(20, 20);  // the switch "First" turns on
        host.Advance(100);
        panel.Release();
        // 100 ms held plus 500 ms after the release make up the "wait 600" the script is searched
        // for below.
        host.Advance(500);
        ASSERT_TRUE(checkpoints.Add(RenderPanel(look), recorder, error)) << error;
    }
    panel.Stop();
    std::ifstream in(recording);
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(script.find("wait 500\nexpect-screenshot session-1.png\n"), std::string::npos) << script;
    // The click is written when it is let go; the wait counts from there.
    EXPECT_NE(script.find("click 20 20\nwait 600\nexpect-screenshot session-2.png\n"), std::string::npos) << script;
    // Each Add writes its baseline beside the recording as session-N.png, numbered from 1 in the
    // order the checkpoints were added.
    const QImage before((folder / "session-1.png").c_str()), after((folder / "session-2.png").c_str());
    ASSERT_FALSE(before.isNull());
    EXPECT_NE(before, after) << "the switch turned on between the two checkpoints";

    const test::HmisimRun replay = test::RunHmisim(project, script);
    EXPECT_EQ(replay.status, 0) << replay.err << "\nthe recording:\n" << script;
    // Without the click the second checkpoint fails.
    std::string edited = script;
    // 12 is the length of "click 20 20\n", so the whole line goes and the switch never turns on
    // before the second checkpoint.
    edited.replace(edited.find("click 20 20\n"), 12, "");
    const test::HmisimRun changed = test::RunHmisim(project, edited);
    EXPECT_EQ(changed.status, 1) << changed.err;
    EXPECT_NE(changed.err.find("pixels differ from " + (folder / "session-2.png").string()), std::string::npos)
        << changed.err;
}

TEST(RecordedCheckpoints, F12InTheWindowAsksForACheckpoint) {
    fs::path folder;
    // Moves the process into a folder holding a skin and returns the folder it was in, which the
    // last line restores so later tests start where they expect.
    const fs::path previous = test::EnterFolderWithSkin(&folder);
    {
        // Inside a block so the window, panel and host are gone before the working folder is
        // changed back.
        QtHost host;
        Panel panel(host);
        ASSERT_TRUE(panel.Start({test::WritePanelFixture("f12.pnl"), 1, false, HMI_RUN_DIR}));
        MonitorDlg window(panel, host);
        window.SetZoom(50);
        window.ApplySkin();
        int asked = 0;
        // The callback only counts its calls, so one F12 press must produce exactly one request.
        window.SetCheckpoint([&asked] { ++asked; });
        window.show();
        // The key click goes to the window only once it is exposed; without this wait the press
        // could arrive before the window can take it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_F12);
        EXPECT_EQ(asked, 1);
        window.close();
    }
    fs::current_path(previous);
}

}  // namespace
}  // namespace sim
