#pragma once
// The harness of the tests that run hmisim in a real X server: Xvfb on a display of its own choosing,
// started with its framebuffer file (-fbdir) in the test's scratch folder, the program started on it, the
// xdotool calls that find its windows and work the pointer and keys, and the screen read back from the
// framebuffer file. A test fixture derives from RealWindowTest; it skips where no X server can start.

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/pnl/pnl_reader.h"
#include "engine/qt/renderer.h"
#include "simulator/panel/popup_window.h"
#include "simulator/panel/skin.h"
#include "tests/support/hmisim_run.h"
#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {

namespace fs = std::filesystem;
using sim::test::Child;
using sim::test::OnPath;
using Clock = std::chrono::steady_clock;

// Every wait is an upper bound for a loaded two-core machine under the sanitizers, never a pace.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPollStep = std::chrono::milliseconds(50);
// Wide enough that the register window finds room beside the demo panel.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
// Xvfb draws the pointer into its framebuffer, so the pointer is parked in this corner, outside every
// window, before a grab.
constexpr int kParkX = kScreenWidth - 1, kParkY = kScreenHeight - 1;
constexpr int kDemoModel = 0;
constexpr int kNumericKeypadPage = 24;

// On a real display Qt's platform plug-in talks to D-Bus and fontconfig, whose libraries keep some
// allocations until exit (libdbus leaks 1 KiB at every run). Only the window run gets these
// suppressions, so its leak report is about our own code; the test program keeps the full check.
constexpr const char* kLeakSuppressions = "leak:libdbus-1.so\nleak:libfontconfig.so\n";

// Reads from `fd` until end of file or the deadline.
inline std::string ReadUntilClosed(int fd, Clock::time_point deadline, bool stopAtNewline = false) {
    std::string text;
    char buffer[256];
    while (Clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (stopAtNewline && text.find('\n') != std::string::npos) break;
    }
    return text;
}

// The screen as Xvfb keeps it in "Xvfb_screen0" of its -fbdir folder: an XWD file. A header of 32-bit
// big-endian fields (the server's name follows them, inside header_size), ncolors colour map entries
// of 12 bytes, then the rows of pixels.
enum XwdField {
    kHeaderSize = 0,
    kVersion = 1,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColorCount = 19,
    kXwdFieldCount = 25,
};
constexpr uint32_t kXwdVersion = 7, kZPixmap = 2, kLsbFirst = 0, kXwdColorSize = 12;

// The pixels inside `area` of the screen; only the header and those rows are read, so polling stays cheap.
inline std::optional<QImage> ReadXwdArea(const fs::path& file, QRect area, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[kXwdFieldCount * 4];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        error = file.string() + ": no XWD header";
        return std::nullopt;
    }
    auto field = [&](int index) {
        const unsigned char* at = header + index * 4;
        return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
    };
    if (field(kVersion) != kXwdVersion || field(kPixmapFormat) != kZPixmap || field(kBitsPerPixel) != 32 ||
        field(kRedMask) != 0xff0000 || field(kGreenMask) != 0xff00 || field(kBlueMask) != 0xff) {
        error = file.string() + ": not a 32-bit true-colour XWD picture";
        return std::nullopt;
    }
    const int64_t width = field(kWidth), height = field(kHeight), stride = field(kBytesPerLine);
    const int64_t pixels = int64_t{field(kHeaderSize)} + int64_t{field(kColorCount)} * kXwdColorSize;
    std::error_code ignored;
    if (stride < width * 4 || pixels + stride * height > static_cast<int64_t>(fs::file_size(file, ignored))) {
        error = file.string() + ": the pixels do not fit the file";
        return std::nullopt;
    }
    if (!QRect(0, 0, static_cast<int>(width), static_cast<int>(height)).contains(area)) {
        error = "the area lies outside the screen";
        return std::nullopt;
    }
    const bool lsbFirst = field(kByteOrder) == kLsbFirst;
    QImage image(area.size(), QImage::Format_RGB32);
    std::vector<unsigned char> row(static_cast<size_t>(area.width()) * 4);
    for (int y = 0; y < area.height(); ++y) {
        in.seekg(pixels + (area.y() + y) * stride + area.x() * 4);
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()))) {
            error = file.string() + ": cut short";
            return std::nullopt;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned char* p = &row[static_cast<size_t>(x) * 4];
            const uint32_t value = lsbFirst ? p[0] | p[1] << 8 | p[2] << 16 : p[1] << 16 | p[2] << 8 | p[3];
            out[x] = 0xff000000u | value;
        }
    }
    return image;
}

struct WindowGeometry {
    QRect rect;
};

// The runs are in English (a C locale), unless a test asks for another language.
constexpr const char* kRegisterWindowTitle = "Registers";
// The panel window's title names the project.
constexpr const char* kDemoTitle = "demo.pnl - HMI panel simulator";

// Xvfb on a display of its choosing, the demo panel in a window on it, and the xdotool calls that work
// the pointer. Skips when no X server can be started here.
class RealWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!OnPath(tool)) GTEST_SKIP() << "no X server: " << tool << " is not installed";
        m_folder = sim::test::ScratchFolder();
        int display[2];
        ASSERT_EQ(pipe2(display, O_CLOEXEC), 0);
        const std::string screen =
            std::to_string(ScreenSize().width()) + "x" + std::to_string(ScreenSize().height()) + "x24";
        Child::Start xvfb;
        // -noreset: the server would otherwise reset each time its last client leaves (xdotool between
        // two calls, hmisim before the next start), and a client connecting during a reset is refused.
        xvfb.arguments = {"Xvfb",   "-displayfd", std::to_string(display[1]), "-screen",  "0",   screen,
                          "-fbdir", m_folder.string(),  "-nolisten",                "tcp", "-noreset"};
        xvfb.log = (m_folder / "xvfb.log").string();
        xvfb.passFd = display[1];
        xvfb.stopSignal = SIGTERM;  // lets the server remove its lock file and socket
        m_xvfb = std::make_unique<Child>(xvfb);
        close(display[1]);
        // Xvfb writes the display number it took once it accepts clients.
        std::string number = ReadUntilClosed(display[0], Clock::now() + kPatience, true);
        close(display[0]);
        if (!m_xvfb->Started() || number.find('\n') == std::string::npos)
            GTEST_SKIP() << "no X server: Xvfb did not start (" << Log("xvfb.log") << ")";
        m_display = ":" + number.substr(0, number.find('\n'));
        ASSERT_TRUE(Xdotool({"mousemove", std::to_string(kParkX), std::to_string(kParkY)}))
            << "xdotool cannot reach the server";
    }

    // The size of the X server's screen; a test of another size overrides it.
    virtual QSize ScreenSize() const { return {kScreenWidth, kScreenHeight}; }

    // Waits for a visible window of the program other than `besides` (a keyboard or status window that
    // opened over the panel); nothing when none came before the deadline.
    std::optional<WindowGeometry> WaitForWindowBesides(const QRect& besides) {
        return WaitForWindowWhere([&](const WindowGeometry& w) { return w.rect != besides && w.rect.width() > 1; });
    }

    // Whether `done` holds within the patience, looked at every poll step.
    static bool WaitUntil(const std::function<bool()>& done) { return test::WaitFor(done, kPatience, test::Sleep(kPollStep)); }

    // The same while the program runs: false at once when it ends before `done` holds.
    bool WaitWhileRunning(const std::function<bool()>& done) {
        bool held = false;
        WaitUntil([&] { return (held = done()) || !m_hmisim->Running(); });
        return held;
    }

    // Waits for a visible window of the program that `fits` (among those titled `title` when one is
    // given); nothing when the program ended or the patience ran out.
    std::optional<WindowGeometry> WaitForWindowWhere(const std::function<bool(const WindowGeometry&)>& fits,
                                                     const std::string& title = "") {
        std::optional<WindowGeometry> found;
        WaitWhileRunning([&] {
            for (const WindowGeometry& w : HmisimWindows(title))
                if (fits(w)) found = w;
            return found.has_value();
        });
        return found;
    }

    std::string Log(const std::string& name) const {
        std::ifstream in(m_folder / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // Runs xdotool on the test's display; its output, or nothing when it failed or hung.
    std::optional<std::string> Xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
        Child::Start start;
        start.arguments = std::move(arguments);
        start.environment = {"DISPLAY=" + m_display};
        start.log = (m_folder / "xdotool.log").string();
        start.stdoutFd = out[1];
        Child tool(start);
        close(out[1]);
        const auto deadline = Clock::now() + kPatience;
        std::string text = ReadUntilClosed(out[0], deadline);
        close(out[0]);
        if (!tool.WaitExit(deadline)) return std::nullopt;
        auto status = tool.Status();
        if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
        return text;
    }

    void StartHmisim(const std::string& project = "demo/demo.pnl", int model = kDemoModel,
                     const std::vector<std::string>& more = {}) {
        std::ofstream(m_folder / "lsan.supp") << kLeakSuppressions;
        // Started from the run folder as the design tool starts it: skins and keyboards are found there.
        Child::Start start;
        start.arguments = {std::string(HMI_RUN_DIR) + "/hmisim",
                           "--project",
                           project,
                           "--model",
                           std::to_string(model),
                           "--mode",
                           "1"};
        start.arguments.insert(start.arguments.end(), more.begin(), more.end());
        start.environment = UserFolders();
        start.environment.insert(start.environment.end(),
                                 {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb",
                                  "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (m_folder / "lsan.supp").string()});
        start.folder = HMI_RUN_DIR;
        start.log = (m_folder / "hmisim.log").string();
        m_hmisim = std::make_unique<Child>(start);
    }

    // The user's folders of the test's own: what a run remembers (the register window's rows, the
    // window's place and zoom) lands in the scratch folder, and no run sees what another left.
    std::vector<std::string> UserFolders() const {
        return {"XDG_STATE_HOME=" + (m_folder / "state").string(), "XDG_CONFIG_HOME=" + (m_folder / "config").string(),
                "LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "HMISIM_LANG="};
    }

    // The program's visible windows with their places on the screen; only those titled `title` when
    // one is given.
    std::vector<WindowGeometry> HmisimWindows(const std::string& title = "") {
        return Windows(title, m_hmisim->Pid());
    }

    // The visible windows titled `title` (any when empty) of process `pid` (any when 0).
    std::vector<WindowGeometry> Windows(const std::string& title, pid_t pid) {
        std::vector<WindowGeometry> windows;
        std::vector<std::string> search = {"search", "--onlyvisible", "--all"};
        if (pid > 0) search.insert(search.end(), {"--pid", std::to_string(pid)});
        if (!title.empty()) search.insert(search.end(), {"--name", "^" + title + "$"});
        auto ids = Xdotool(search);
        if (!ids) return windows;  // xdotool fails when nothing matches
        size_t start = 0;
        while (start < ids->size()) {
            size_t end = ids->find('\n', start);
            if (end == std::string::npos) end = ids->size();
            std::string id = ids->substr(start, end - start);
            start = end + 1;
            if (id.empty()) continue;
            auto shell = Xdotool({"getwindowgeometry", "--shell", id});
            if (!shell) continue;  // closed meanwhile
            auto value = [&](const std::string& name) {
                size_t at = shell->find(name + "=");
                return at == std::string::npos ? -1 : std::atoi(shell->c_str() + at + name.size() + 1);
            };
            windows.push_back({QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"))});
        }
        return windows;
    }

    // Waits for a visible window of the program of `size`; nothing when the program ended or the
    // deadline passed.
    std::optional<WindowGeometry> WaitForWindow(QSize size) {
        return WaitForWindowWhere([&](const WindowGeometry& w) { return w.rect.size() == size; });
    }

    // Waits for a visible window of the program whose top left corner is `corner` (a menu opened there).
    std::optional<WindowGeometry> WaitForWindowAt(QPoint corner) {
        return WaitForWindowWhere([&](const WindowGeometry& w) { return w.rect.topLeft() == corner; });
    }

    std::optional<WindowGeometry> WaitForWindowTitled(const std::string& title) {
        return WaitForWindowWhere([](const WindowGeometry&) { return true; }, title);
    }

    bool WaitUntilNoWindowOf(QSize size) {
        return WaitUntil([&] {
            bool shown = false;
            for (const WindowGeometry& window : HmisimWindows()) shown = shown || window.rect.size() == size;
            return !shown;
        });
    }

    // Clicks at a screen point and parks the pointer again.
    bool Click(QPoint at) {
        return Xdotool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1",
                        "mousemove", std::to_string(kParkX), std::to_string(kParkY)})
            .has_value();
    }

    // Waits until the screen inside `area` equals `expected`. Both end up in the scratch folder as
    // NAME-screen.png and NAME-expected.png; the failure message names them.
    ::testing::AssertionResult WaitForScreen(const std::string& name, QRect area, const QImage& expected) {
        const QImage wanted = expected.convertToFormat(QImage::Format_RGB32);
        QImage grab;
        std::string error;
        WaitUntil([&] {
            error.clear();
            if (auto screen = ReadXwdArea(m_folder / "Xvfb_screen0", area, error)) grab = *screen;
            return !grab.isNull() && grab == wanted;
        });
        const fs::path shot = m_folder / (name + "-screen.png"), want = m_folder / (name + "-expected.png");
        grab.save(QString::fromStdString(shot.string()));
        wanted.save(QString::fromStdString(want.string()));
        if (!grab.isNull() && grab == wanted) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << name << ": the screen never showed the expected picture"
               << (error.empty() ? "" : "\n  " + error) << "\n  screen:   " << shot.string()
               << "\n  expected: " << want.string() << "\nhmisim's output:\n"
               << Log("hmisim.log");
    }

    // A session of the demo at 100 % recorded with --record: `operate` works the window (given the
    // drawing's top left corner on the screen), then Escape ends the program; the recording.
    std::string RecordSession(const std::function<void(QPoint drawing)>& operate) {
        const fs::path recording = m_folder / "session.script";
        const auto skin = SkinFor(kDemoModel, 0);
        if (!skin) {
            ADD_FAILURE() << "no skin for the demo";
            return {};
        }
        StartHmisim("demo/demo.pnl", kDemoModel, {"--zoom", "100", "--record", recording.string()});
        const auto window = WaitForWindowWhere(
            [&](const WindowGeometry& w) { return w.rect.width() >= skin->width && w.rect.height() >= skin->height; });
        if (!window) {
            ADD_FAILURE() << "no panel window\nhmisim's output:\n" << Log("hmisim.log");
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the panel is drawn and takes clicks
        operate(window->rect.topLeft() + QPoint(skin->x, skin->y));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(window->rect.center().x()),
                             std::to_string(window->rect.center().y()), "key", "Escape"}));
        EXPECT_TRUE(m_hmisim->WaitExit(Clock::now() + kPatience)) << "Escape did not end the program";
        std::ifstream in(recording);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    fs::path m_folder;
    std::string m_display;
    std::unique_ptr<Child> m_xvfb;  // declared first: ended last
    std::unique_ptr<Child> m_hmisim;
};

inline QRect RectOf(const engine::DrawObject& object) {
    return QRect(static_cast<int>(object.Left()), static_cast<int>(object.Top()),
                 static_cast<int>(object.Width()), static_cast<int>(object.Height()));
}

}  // namespace sim
