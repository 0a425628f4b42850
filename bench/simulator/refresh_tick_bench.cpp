// One refresh tick (timer 1, every 500 ms) over a screen of 300 lamps, switches and buttons, on the
// headless host, the same tick with 200 registers watched, with the session recorded and its coverage
// gathered, and the tick followed by rendering the screen.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/qt/renderer.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"
#include "simulator/session/coverage.h"
#include "simulator/session/session_recorder.h"
#include "simulator/session/watch_list.h"
#include "tools/projectbuilder/animated_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/parts.h"
#include "tools/projectbuilder/project_texts.h"

namespace {

using namespace projectbuilder;

// 300 parts in a 20 x 15 grid on an 800 x 600 screen: bit lamps, multistate lamps, bit switches and
// the button kinds, each bound to its own register.
void AddGrid(DrawingBuilder& drawing, int page) {
    drawing.Page(page).SetSize(800, 600);
    for (int i = 0; i < 300; ++i) {
        PartFrame frame;
        frame.name = "P" + std::to_string(i);
        frame.rect = {(i % 20) * 40.0, (i / 20) * 40.0, 36, 36};
        switch (i % 5) {
            case 0:
            case 1: {
                BitLampOptions lamp;
                lamp.frame = frame;
                lamp.address = PanelAddress("LB", i);
                lamp.off.text = "OFF";
                lamp.on.text = "ON";
                lamp.blinkOn = true;
                drawing.Add(page, BitLamp(lamp));
                break;
            }
            case 2: {
                MultistateLampOptions states;
                states.frame = frame;
                states.address = PanelAddress("LW", i);
                states.pictures = {{"0"}, {"1"}, {"2"}, {"3"}};
                drawing.Add(page, MultistateLamp(states));
                break;
            }
            case 3: {
                BitSwitchOptions button;
                button.frame = frame;
                button.write = PanelAddress("LB", 1000 + i);
                button.off.text = "OFF";
                button.on.text = "ON";
                drawing.Add(page, BitSwitch(button));
                break;
            }
            default: {
                FunctionKeyOptions key;
                key.frame = frame;
                key.face.text = "F";
                drawing.Add(page, FunctionKey(key));
            }
        }
    }
}

std::string BusyScreen() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    AddGrid(drawing, 0);
    std::string path = (std::filesystem::temp_directory_path() / "refresh_tick_bench.pnl").string(), error;
    if (!drawing.Write(path, error)) throw std::runtime_error("cannot write " + path + ": " + error);
    return path;
}

// Two such screens, each with a screen switch to the other in its top-left corner, ahead of the grid.
std::string BusyScreens() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    for (int page = 0; page < 2; ++page) {
        drawing.Page(page).SetConfigText(ScreenRecordBuilder().ScreenNumber(page).Text());
        ScreenSwitchOptions toOther;
        toOther.frame.name = "Switch";
        toOther.frame.rect = {0, 0, 10, 10};
        toOther.target = 1 - page;
        drawing.Add(page, ScreenSwitch(toOther));
        AddGrid(drawing, page);
    }
    std::string path = (std::filesystem::temp_directory_path() / "refresh_tick_bench_screens.pnl").string(),
                error;
    if (!drawing.Write(path, error)) throw std::runtime_error("cannot write " + path + ": " + error);
    return path;
}

struct BusyPanel {
    sim::HeadlessHost host;
    sim::Panel panel{host};
    explicit BusyPanel(const std::string& project = BusyScreen()) {
        host.SetEcho(false);
        panel.Start({project, 0, false, HMI_RUN_DIR});
        for (int i = 0; i < 300; i += 2) panel.Memory().WriteBit(sim::Area::LB, i, true);
    }
};

void RefreshTick(benchmark::State& state) {
    BusyPanel busy;
    for (auto _ : state) busy.panel.OnTimer(sim::kTimerRefresh);
}
BENCHMARK(RefreshTick)->Unit(benchmark::kMicrosecond);

// The same tick with the register window's model reading 200 watched registers after it: 100 bits and
// 100 words of mixed formats.
void RefreshTickWatching200(benchmark::State& state) {
    BusyPanel busy;
    sim::WatchList watch(busy.panel);
    const char* formats[] = {"u16", "s16", "s32", "bcd16", "float"};
    for (int i = 0; i < 100; ++i) {
        watch.Add(0, "LB " + std::to_string(i));
        watch.Add(0, "LW " + std::to_string(2 * i) + " " + formats[i % 5]);
    }
    if (watch.Rows().size() != 200) state.SkipWithError("the watch list did not take 200 registers");
    // Refreshed after every tick, as the register window does.
    struct Follow : sim::PanelActivity {
        explicit Follow(sim::WatchList& list) : watch(list) {}
        void Refreshed() override { watch.Refresh(); }
        sim::WatchList& watch;
    } follow(watch);
    busy.panel.AddActivity(follow);
    for (auto _ : state) busy.panel.OnTimer(sim::kTimerRefresh);
    busy.panel.RemoveActivity(follow);
}
BENCHMARK(RefreshTickWatching200)->Unit(benchmark::kMicrosecond);

// The same tick while the session is recorded (every redraw is told to the recorder, which keeps
// nothing of it), and while the coverage is gathered (every redraw and register read is counted).
void RefreshTickRecording(benchmark::State& state) {
    BusyPanel busy;
    std::ostringstream script;
    sim::SessionRecorder recorder(busy.panel, script, "bench.pnl", "today");
    for (auto _ : state) busy.panel.OnTimer(sim::kTimerRefresh);
}
BENCHMARK(RefreshTickRecording)->Unit(benchmark::kMicrosecond);

void RefreshTickWithCoverage(benchmark::State& state) {
    BusyPanel busy;
    sim::CoverageData data;
    sim::CoverageRecorder coverage(busy.panel, data);
    for (auto _ : state) busy.panel.OnTimer(sim::kTimerRefresh);
}
BENCHMARK(RefreshTickWithCoverage)->Unit(benchmark::kMicrosecond);

void RefreshTickAndRender(benchmark::State& state) {
    BusyPanel busy;
    engine::Renderer renderer;
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        busy.panel.OnTimer(sim::kTimerRefresh);
        QPainter painter(&image);
        renderer.DrawPage(painter, *busy.panel.View().CurrentPage());
    }
}
BENCHMARK(RefreshTickAndRender)->Unit(benchmark::kMicrosecond);

// 300 display parts in the same grid: meters, bar graphs, picture displays (by value and automatic)
// and moving shapes (graphics moves and dynamic rectangles), 75 of each kind, so no type's list of 99
// overflows. Each meter replaces its needle object on every tick.
std::string DisplayScreen() {
    DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(800, 600);
    for (int i = 0; i < 300; ++i) {
        PartFrame frame;
        frame.name = "D" + std::to_string(i);
        frame.rect = {(i % 20) * 40.0, (i / 20) * 40.0, 36, 36};
        const Address value = PanelAddress("LW", 2 * i);
        switch (i % 4) {
            case 0:
                drawing.Add(0, Meter({.frame = frame, .address = value, .style = i % 5}));
                break;
            case 1:
                drawing.Add(0, BarGraph({.frame = frame,
                                         .address = value,
                                         .direction = i % 3,
                                         .alarmColours = true,
                                         .low = "20",
                                         .high = "80"}));
                break;
            case 2:
                drawing.Add(0, PictureDisplay({.frame = frame,
                                               .mode = i % 8 == 2 ? 2 : 1,
                                               .address = value,
                                               .steps = 2,
                                               .frames = std::vector<FrameFile>(4, FrameFile{"bench.png"})}));
                break;
            default:
                if (i % 8 == 3)
                    drawing.Add(0, GraphicsMove({.frame = frame, .address = value, .mode = 2}));
                else
                    drawing.Add(0, DynamicRectangle({.frame = frame, .address = value, .size = true}));
        }
    }
    std::string path = (std::filesystem::temp_directory_path() / "display_tick_bench.pnl").string(), error;
    if (!drawing.Write(path, error)) throw std::runtime_error("cannot write " + path + ": " + error);
    return path;
}

struct DisplayPanel {
    sim::HeadlessHost host;
    sim::Panel panel{host};
    DisplayPanel() {
        host.SetEcho(false);
        panel.Start({DisplayScreen(), 0, false, HMI_RUN_DIR});
        for (int i = 0; i < 600; ++i)
            panel.Memory().WriteWord(sim::Area::LW, i, static_cast<std::uint16_t>(i % 100));
    }
    // One second of the display timers: two refresh ticks, five picture ticks, three GIF ticks and ten
    // motion ticks, as their periods fall.
    void Second() {
        for (int t = 1; t <= 10; ++t) {
            if (t % 5 == 0) panel.OnTimer(sim::kTimerRefresh);
            if (t % 2 == 0) panel.OnTimer(sim::kTimerPicture);
            if (t % 3 == 0) panel.OnTimer(sim::kTimerGif);
            panel.OnTimer(sim::kTimerMove);
        }
    }
};

void DisplayRefreshTick(benchmark::State& state) {
    DisplayPanel display;
    for (auto _ : state) display.panel.OnTimer(sim::kTimerRefresh);
}
BENCHMARK(DisplayRefreshTick)->Unit(benchmark::kMicrosecond);

void DisplayRefreshTickAndRender(benchmark::State& state) {
    DisplayPanel display;
    engine::Renderer renderer;
    renderer.onMissingPicture = [](const std::string&) {};
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        display.panel.OnTimer(sim::kTimerRefresh);
        QPainter painter(&image);
        renderer.DrawPage(painter, *display.panel.View().CurrentPage());
    }
}
BENCHMARK(DisplayRefreshTickAndRender)->Unit(benchmark::kMicrosecond);

// All display timers of one second (the 100 ms motion pass included).
void DisplaySecondOfTimers(benchmark::State& state) {
    DisplayPanel display;
    for (auto _ : state) display.Second();
}
BENCHMARK(DisplaySecondOfTimers)->Unit(benchmark::kMicrosecond);

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 10,000 refresh ticks with the values moving: the page keeps one needle per meter and the memory
// stays flat. Reported as counters: objects on the page and resident memory before and after.
void DisplayTenThousandTicks(benchmark::State& state) {
    DisplayPanel display;
    display.panel.OnTimer(sim::kTimerRefresh);
    const engine::Page& page = *display.panel.View().CurrentPage();
    const int objectsBefore = page.ObjectCount();
    const long rssBefore = ResidentKiB();
    for (auto _ : state) {
        for (int tick = 0; tick < 10000; ++tick) {
            display.panel.Memory().WriteWord(sim::Area::LW, 0, static_cast<std::uint16_t>(tick % 101));
            display.panel.OnTimer(sim::kTimerRefresh);
        }
    }
    state.counters["objectsBefore"] = objectsBefore;
    state.counters["objectsAfter"] = page.ObjectCount();
    state.counters["rssBeforeKiB"] = static_cast<double>(rssBefore);
    state.counters["rssAfterKiB"] = static_cast<double>(ResidentKiB());
}
BENCHMARK(DisplayTenThousandTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

// A touch on a screen switch before every tick: the screen change (timers re-armed, home positions,
// selection) and the tick over the other screen.
void RefreshTickAfterScreenSwitch(benchmark::State& state) {
    BusyPanel busy(BusyScreens());
    for (auto _ : state) {
        busy.panel.Touch(5, 5);
        busy.panel.OnTimer(sim::kTimerRefresh);
    }
    if (busy.panel.CurrentScreen() < 0) state.SkipWithError("no screen");
}
BENCHMARK(RefreshTickAfterScreenSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
