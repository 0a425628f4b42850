// Plays arbitrary operator action sequences on fixed projects: the drawing stays what a designer made
// and only what people (and the PLC) do to a running panel varies, so each run is short and the fuzzer
// spends its time on touches, releases, keyboards, popups and screen changes in every order.
//
// The projects are the demo, the drawings the tests build (tests/fuzz/projects/, collected from a test
// run's scratch folders) and the drawings stored for fuzz_panel_run (the demo's pages alone among them),
// each indexed once per process and each page parsed once; every run starts a fresh panel on a copy of
// that index, reading copies of the parsed pages, so runs do not leak state into one another.
//
// Input: a byte choosing the project, then actions of three bytes each (command, a, b):
//   0 click part a      touch and release the middle of top-level object a of the shown page
//   1 touch part a      touch it and hold
//   2 touch x y         touch the point (a, b) scaled to the page and hold
//   3 release           let go
//   4 wait              a x 10 ms of panel time (every wait of a run together stays within kMaxWaitMs)
//   5 key               on an open keyboard: key a of its page, Escape for a = 0 (nothing without one)
//   6 close popup       the popup window's close command
//   7 screen request    the PLC asks for screen a through its screen-request word
//   8 PLC reply         a reply lands in the inbox: b into word a of LW, bit a of LB, or the station's D
//   9 Escape            the Escape key on the open popup window
//  10 go to screen      the context menu's "Go to screen" a (a popup screen opens in the popup window)
// A touch while a keyboard is open goes nowhere, as the keyboard grabs the pointer. Popups replace one
// another through the projects' own switches and combination keys, Escape and the menu; after every
// wait each window that holds its timers armed must still have them at the host (a window freed later
// must never stop another's).


#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/drawing.h"
#include "engine/pnl/pnl_reader.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/panel/panel.h"
#include "simulator/panel/popup_window.h"
#include "simulator/parts/common/part_row.h"

namespace {

constexpr std::size_t kMaxActions = 48;
constexpr int kMaxWaitMs = 1500;  // panel time the waits of a run add up to at most
constexpr int kTailMs = 300;      // panel time after the last action, for the ticks to see its effect
constexpr int kCommands = 11;
constexpr std::size_t kPanelRunHeader = 25;  // fuzz_panel_run's inputs: count byte n, 3 x (n mod 25) bytes

struct Project {
    std::string path;
    std::unique_ptr<engine::Drawing> index;  // the file opened once; each run reads through a copy
};

// fuzz_panel_run's stored input holds a drawing behind its actions; the drawing goes to a file of this
// process, as the panel opens drawings by path.
std::string DrawingOf(const std::string& input) {
    if (input.empty()) return {};
    const std::size_t skip = 1 + 3 * (static_cast<std::uint8_t>(input[0]) % kPanelRunHeader);
    return input.size() > skip ? input.substr(skip) : std::string();
}

std::vector<Project> OpenProjects() {
    std::vector<std::string> paths{HMI_DEMO_PROJECT};
    std::vector<std::filesystem::path> drawn;
    for (const auto& entry : std::filesystem::directory_iterator(HMI_FUZZ_PROJECTS))
        drawn.push_back(entry.path());
    std::sort(drawn.begin(), drawn.end());  // the same project behind the same byte in every process
    for (const auto& file : drawn) paths.push_back(file.string());
    const auto folder =
        std::filesystem::temp_directory_path() / ("fuzz_panel_actions_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> stored;
    for (const auto& entry : std::filesystem::directory_iterator(HMI_PANEL_RUN_CORPUS))
        stored.push_back(entry.path());
    std::sort(stored.begin(), stored.end());
    for (const auto& file : stored) {
        std::ifstream in(file, std::ios::binary);
        const std::string drawing = DrawingOf(std::string(std::istreambuf_iterator<char>(in), {}));
        const auto path = folder / file.filename();
        std::ofstream(path, std::ios::binary) << drawing;
        paths.push_back(path.string());
    }
    std::vector<Project> projects;
    for (const std::string& path : paths) {
        std::string error;
        std::unique_ptr<engine::Drawing> index = engine::OpenDrawingFile(path, error);
        if (!index || !index->File()) continue;
        index->File()->KeepReadPages();  // each page parsed once; every run reads copies
        projects.push_back({path, std::move(index)});
    }
    return projects;
}

std::vector<Project>& Projects() {
    static std::vector<Project> projects = OpenProjects();
    return projects;
}

// The actions of one input, read one at a time by the main loop and by an open keyboard alike.
class Actions {
  public:
    explicit Actions(std::string_view bytes) : m_bytes(bytes) {}
    bool Next(std::uint8_t& command, std::uint8_t& a, std::uint8_t& b) {
        if (m_at + 3 > m_bytes.size() || m_at / 3 >= kMaxActions) return false;
        command = static_cast<std::uint8_t>(m_bytes[m_at]);
        a = static_cast<std::uint8_t>(m_bytes[m_at + 1]);
        b = static_cast<std::uint8_t>(m_bytes[m_at + 2]);
        m_at += 3;
        return true;
    }
    // The panel time a wait may take, counted against the run's allowance.
    int Wait(std::uint8_t a) {
        const int ms = std::min(10 * (a + 1), kMaxWaitMs - m_waited);
        m_waited += ms;
        return ms;
    }

  private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    int m_waited = 0;
};

class Run {
  public:
    Run(sim::Panel& panel, sim::HeadlessHost& host, Actions& actions)
        : m_panel(panel), m_host(host), m_actions(actions) {
        m_host.SetModalDriver([this](sim::ModalWindow& window) { DriveKeyboard(window); });
    }

    void Play() {
        std::uint8_t command = 0, a = 0, b = 0;
        while (m_actions.Next(command, a, b)) Act(command, a, b);
        m_host.Advance(kTailMs);
        CheckTimers();
    }

  private:
    void Land() {
        m_host.RunPosted();
        m_panel.Runtime().ApplyInbox();
    }

    // A window that holds its refresh timer armed has it at the host; with no popup open the main
    // window's timers run.
    void CheckTimers() {
        sim::ScreenWindow& main = m_panel.MainWindow();
        bool sound = main.TimersArmed() == m_host.TimerArmed(main.TimerBase() + sim::kTimerRefresh);
        if (sim::PopupWindow* popup = m_panel.OpenPopup()) {
            sim::ScreenWindow& window = popup->Window();
            sound = sound && window.TimersArmed() && m_host.TimerArmed(window.TimerBase() + sim::kTimerRefresh);
        } else {
            sound = sound && main.TimersArmed();
        }
        if (!sound) {
            std::cerr << "a shown window is no longer refreshed\n";
            std::abort();
        }
    }

    void Act(std::uint8_t command, std::uint8_t a, std::uint8_t b) {
        Land();
        switch (command % kCommands) {
            case 0:
                TouchPart(a);
                m_panel.Release();
                break;
            case 1:
                TouchPart(a);
                break;
            case 2: {
                const engine::Page* page = ShownPage();
                if (page) TouchAt(a * page->Width() / 256, b * page->Height() / 256);
                break;
            }
            case 3:
                m_panel.Release();
                break;
            case 4:
                m_host.Advance(m_actions.Wait(a));
                CheckTimers();
                break;
            case 5:
                break;  // a key with no keyboard open
            case 6:
                m_panel.ClosePopup();
                break;
            case 7:
                RequestScreen(a);
                break;
            case 8:
                Reply(a, b);
                break;
            case 9:
                if (sim::PopupWindow* popup = m_panel.OpenPopup()) popup->OnEscape();
                break;
            default:
                if (const int pages = m_panel.View().PageCount(); pages > 0) m_panel.JumpToScreen(2, a % pages);
                break;
        }
    }

    // The page a touch lands on: the open popup's, or the main window's.
    const engine::Page* ShownPage() {
        if (sim::PopupWindow* popup = m_panel.OpenPopup()) return popup->View().CurrentPage();
        return m_panel.View().CurrentPage();
    }

    void TouchAt(double x, double y) {
        if (sim::PopupWindow* popup = m_panel.OpenPopup()) {
            popup->Touch(static_cast<int>(x), static_cast<int>(y));
            return;
        }
        m_panel.Touch(static_cast<int>(x), static_cast<int>(y));
    }

    void TouchPart(std::uint8_t a) {
        const engine::Page* page = ShownPage();
        if (!page || page->ObjectCount() == 0) return;
        const engine::DrawObject* part = page->ObjectAt(a % page->ObjectCount());
        TouchAt(part->Left() + part->Width() / 2, part->Top() + part->Height() / 2);
    }

    // The word the project's second register table names for the PLC's screen requests, written as a
    // reply from the PLC would write it; a project without one gets the request in LW instead.
    void RequestScreen(std::uint8_t screen) {
        const sim::RegisterEntry& entry = m_panel.Tables().settings.registerTable2[0];
        const sim::RegisterAddress address = m_panel.Access().Resolve(
            {entry.numbers[1], entry.numbers[2], entry.registerName, entry.addressText});
        sim::ReplyStore store{.area = address.memoryArea.value_or(sim::Area::LW),
                              .first = address.memoryArea ? address.index : 0,
                              .bytes = {screen, 0},
                              .station = address.station};
        m_panel.Runtime().Inbox().Post(std::move(store));
    }

    void Reply(std::uint8_t a, std::uint8_t b) {
        sim::ReplyStore store;
        switch (b % 3) {
            case 0:
                store = {.area = sim::Area::LW, .first = a, .bytes = {b, static_cast<std::uint8_t>(a ^ b)}};
                break;
            case 1:
                store = {.area = sim::Area::LB, .first = a, .bytes = {static_cast<std::uint8_t>(b >> 7)}};
                break;
            default:
                store = {.area = sim::Area::D, .first = a, .bytes = {b, 0}, .station = 1 + b % 2};
                break;
        }
        m_panel.Runtime().Inbox().Post(std::move(store));
    }

    // A keyboard opened by a touch: the following actions play into it until it closes; a key action
    // clicks one of its keys, a wait runs the clock, anything else is lost on the keyboard. What is left
    // open when the actions run out is cancelled by the host.
    void DriveKeyboard(sim::ModalWindow& window) {
        std::uint8_t command = 0, a = 0, b = 0;
        while (!window.Closed() && m_actions.Next(command, a, b)) {
            Land();
            if (command % kCommands == 4) {
                m_host.Advance(m_actions.Wait(a));
                CheckTimers();
                continue;
            }
            if (command % kCommands != 5) continue;
            engine::Page* page = window.View().CurrentPage();
            if (a == 0 || !page || page->ObjectCount() == 0) {
                window.OnEscape();
                continue;
            }
            page->GetSelection().Clear();
            page->GetSelection().Add(page->ObjectAt(a % page->ObjectCount()));
            window.OnClick();
        }
    }

    sim::Panel& m_panel;
    sim::HeadlessHost& m_host;
    Actions& m_actions;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Project>& projects = Projects();
    if (size == 0 || projects.empty()) return 0;
    Project& project = projects[data[0] % projects.size()];

    sim::HeadlessHost host(sim::LocalTime{.year = 2024, .month = 3, .day = 9, .hour = 12});
    host.SetEcho(false);
    sim::Panel panel{host};
    std::string error;
    sim::PanelOptions options{project.path, 0, false, HMI_RUN_DIR, HMI_RUN_DIR};
    options.projectIndex = project.index->File();
    if (!panel.Start(options, &error)) {
        // HMI_FUZZ_VERBOSE=1 says why, when a stored input is looked at by hand.
        if (std::getenv("HMI_FUZZ_VERBOSE")) std::cerr << "not started: " << error << '\n';
        return 0;
    }
    Actions actions(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    Run(panel, host, actions).Play();
    return 0;
}
