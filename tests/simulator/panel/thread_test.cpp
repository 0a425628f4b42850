// The window thread and a second thread that plays the exchange: replies posted into the inbox while
// the panel ticks, work posted to the window thread, and message boxes asked for from the other
// thread. Run under ThreadSanitizer too (label `threads`).

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "simulator/hosts/headless/headless_host.h"
#include "simulator/hosts/headless/script_runner.h"
#include "simulator/panel/panel.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/wait.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// A generous bound for waits on the other thread: a broken hand-over fails the test instead of hanging.
constexpr auto kDeadline = 60s;

// The headless host, also noting on which thread each message box ran and how often work was posted.
class RecordingHost : public HeadlessHost {
  public:
    RecordingHost() : HeadlessHost(LocalTime{2026, 12, 10, 8, 0, 0, 0, 4}) { SetEcho(false); }

    void MessageBox(const std::string& text) override {
        {
            std::lock_guard lock(m_mutex);
            m_boxThreads.push_back(std::this_thread::get_id());
        }
        HeadlessHost::MessageBox(text);
    }
    void Post(std::function<void()> work) override {
        HeadlessHost::Post(std::move(work));
        ++posts;
    }

    std::vector<std::thread::id> BoxThreads() {
        std::lock_guard lock(m_mutex);
        return m_boxThreads;
    }

    std::atomic<int> posts = 0;

  private:
    std::mutex m_mutex;
    std::vector<std::thread::id> m_boxThreads;
};

class PanelThreadTest : public ::testing::Test {
  protected:
    void StartPanel(const std::string& converterFolder = HMI_RUN_DIR) {
        PanelOptions options{test::WritePanelFixture("thread_test.pnl"), 1, false, converterFolder,
                             HMI_RUN_DIR};
        ASSERT_TRUE(panel.Start(options));
        host.TakeMessages();  // the missing skin bitmap of the test's working folder
        boxesAtStart = host.BoxThreads().size();
    }

    // The window thread's side of a wait for the other thread: it keeps running posted work, as its
    // event loop would, until `done`. A worker that never finishes cannot be joined, so the program
    // stops here rather than hang.
    template <typename Done, typename Pump>
    void PumpUntil(Done done, Pump pump) {
        const bool held = test::WaitFor(done, kDeadline, [&] {
            pump();
            std::this_thread::sleep_for(1ms);
        });
        if (!held) {
            ADD_FAILURE() << "gave up waiting for the other thread";
            std::fflush(stdout);
            std::abort();
        }
    }
    void PumpUntil(const std::atomic<bool>& flag) {
        PumpUntil([&] { return flag.load(); }, [this] { host.RunPosted(); });
    }

    std::vector<std::thread::id> BoxThreadsSinceStart() {
        std::vector<std::thread::id> all = host.BoxThreads();
        return {all.begin() + static_cast<std::ptrdiff_t>(boxesAtStart), all.end()};
    }

    RecordingHost host;
    Panel panel{host};
    std::size_t boxesAtStart = 0;
    const std::thread::id windowThread = std::this_thread::get_id();
};

std::vector<std::uint8_t> Words(std::initializer_list<std::uint16_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

// The exchange thread stores round after round into a word run and a bit run, and stores that do
// not fit their area, while the panel ticks. Every store lands whole and in the order posted: after
// every tick the word run is one round's values, never older than at the tick before; at the end
// each cell holds the last value posted, and the refused stores and the cells around the runs are
// untouched.
TEST_F(PanelThreadTest, RepliesFromTheOtherThreadLandWholeInOrderAndOnlyWhereTheyFit) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    constexpr int kRounds = 3000;
    PanelMemory& memory = panel.Memory();
    // Neighbours of the runs and cells the refused stores would reach if they were clipped.
    const struct {
        Area area;
        std::int32_t index;
        std::uint16_t value;
    } untouched[] = {
        {Area::D, 99, 0x1111}, {Area::D, 103, 0x2222}, {Area::D, 49999, 0x3333},
        {Area::LW, 0, 0x4444}, {Area::LB, 299, 1},     {Area::LB, 304, 1},
        {Area::LB, 409599, 0}, {Area::D, 200, 0x5555}, {Area::D, 201, 0x6666},
    };
    for (const auto& cell : untouched) {
        if (Info(cell.area).kind == AreaKind::Bit)
            memory.WriteBit(cell.area, cell.index, cell.value != 0);
        else
            memory.WriteWord(cell.area, cell.index, cell.value);
    }
    auto roundWords = [](int n) {
        const auto w = static_cast<std::uint16_t>(n);
        return std::array<std::uint16_t, 3>{w, static_cast<std::uint16_t>(w + 1),
                                            static_cast<std::uint16_t>(~w)};
    };

    std::atomic<bool> done = false;
    std::thread exchange([&] {
        for (int n = 1; n <= kRounds; ++n) {
            const auto words = roundWords(n);
            ReplyStore stores[] = {
                {Area::D, 100, Words({words[0], words[1], words[2]})},
                {Area::LB,
                 300,
                 {static_cast<std::uint8_t>(n & 1), static_cast<std::uint8_t>(n >> 1 & 1),
                  static_cast<std::uint8_t>(n >> 2 & 1), static_cast<std::uint8_t>(n >> 3 & 1)}},
                {Area::D, 49999, Words({0xBEEF, 0xBEEF})},  // runs past the area's last word
                {Area::LW, -1, Words({0xBEEF, 0xBEEF})},    // starts before the area
                {Area::LB, 409599, {1, 1}},                 // runs past the area's last bit
                {Area::D, 200, {0xEF, 0xBE, 0xAD}},         // a word and a half
            };
            for (ReplyStore& store : stores) panel.Runtime().Inbox().Post(std::move(store));
            // Now and then the exchange lets a tick take what it posted, so that ticks fall between
            // the rounds and not only after the last one.
            if (n % 100 == 0)
                while (panel.Runtime().Inbox().Pending() != 0) std::this_thread::yield();
        }
        done = true;
    });

    int ticks = 0;
    std::uint16_t last = 0;
    PumpUntil([&] { return done.load(); },
              [&] {
                  host.Advance(500);  // the refresh tick, and the faster timers, each apply the inbox first
                  ++ticks;
                  const std::uint16_t now = memory.ReadWord(Area::D, 100).value;
                  if (now == 0) return;  // nothing landed yet
                  EXPECT_GE(now, last) << "tick " << ticks;
                  last = now;
                  const auto words = roundWords(now);
                  EXPECT_EQ(memory.ReadWord(Area::D, 101).value, words[1]) << "tick " << ticks;
                  EXPECT_EQ(memory.ReadWord(Area::D, 102).value, words[2]) << "tick " << ticks;
              });
    exchange.join();
    host.Advance(500);

    EXPECT_EQ(panel.Runtime().Inbox().Pending(), 0u);
    const auto words = roundWords(kRounds);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(memory.ReadWord(Area::D, 100 + i).value, words[i]) << "D" << 100 + i;
    for (int bit = 0; bit < 4; ++bit)
        EXPECT_EQ(int{memory.ReadBit(Area::LB, 300 + bit).value}, kRounds >> bit & 1) << "LB" << 300 + bit;
    for (const auto& cell : untouched) {
        const std::uint16_t now = Info(cell.area).kind == AreaKind::Bit
                                      ? memory.ReadBit(cell.area, cell.index).value
                                      : memory.ReadWord(cell.area, cell.index).value;
        EXPECT_EQ(now, cell.value) << Info(cell.area).name << cell.index;
    }
}

// Work posted from the other thread runs on the window thread, in the order posted, at each of the
// window thread's points of calm.
TEST_F(PanelThreadTest, PostedWorkRunsOnTheWindowThreadInOrder) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    const struct {
        const char* point;
        std::function<void(HeadlessHost&, Panel&)> pump;
    } points[] = {
        {"RunPosted", [](HeadlessHost& host, Panel&) { host.RunPosted(); }},
        {"Advance", [](HeadlessHost& host, Panel&) { host.Advance(100); }},
        {"a script command",
         [](HeadlessHost& host, Panel& panel) {
             std::istringstream script("expect-screen 0\n");
             std::ostringstream out, err;
             ScriptRunner(panel, host, out, err).Run(script, "pump");
         }},
    };
    constexpr int kPosts = 500;
    for (const auto& point : points) {
        SCOPED_TRACE(point.point);
        std::vector<std::pair<int, std::thread::id>> ran;  // the window thread's alone
        std::atomic<bool> posted = false;
        std::thread other([&] {
            for (int i = 0; i < kPosts; ++i)
                host.Post([&ran, i] { ran.emplace_back(i, std::this_thread::get_id()); });
            posted = true;
        });
        PumpUntil([&] { return posted.load(); }, [&] { point.pump(host, panel); });
        other.join();
        point.pump(host, panel);  // the work posted after the last pump

        ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) {
            EXPECT_EQ(ran[i].first, i);
            EXPECT_EQ(ran[i].second, windowThread) << "work " << i;
        }
    }
}

// A script command sees what the other thread posted before it: work and replies alike.
TEST_F(PanelThreadTest, ScriptCommandsSeeWhatWasPostedBeforeThem) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    std::thread other([&] {
        host.Post([this] { panel.Memory().WriteWord(Area::LW, 7, 42); });
        panel.Runtime().Inbox().Post({Area::D, 5, Words({99})});
    });
    other.join();
    std::istringstream script("expect LW 7 42\nexpect D 5 99\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptRunner(panel, host, out, err).Run(script, "posted"), 0) << err.str();
}

// From the other thread the box is shown by the window thread and the caller waits until it was
// answered; on the window thread it is shown at once.
TEST_F(PanelThreadTest, ShowMessageRunsTheBoxOnTheWindowThreadAndWaitsForIt) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
    std::atomic<bool> returned = false;
    std::thread other([&] {
        panel.Runtime().ShowMessage("PLC 1 not responding");
        returned = true;
    });
    // Until the window thread runs the posted box, the caller is still waiting.
    PumpUntil([&] { return host.posts > 0 || returned; }, [] {});
    EXPECT_EQ(host.posts.load(), 1) << "the box was not posted to the window thread";
    std::this_thread::sleep_for(20ms);  // room for a caller that does not wait to return early
    EXPECT_FALSE(returned);
    EXPECT_TRUE(host.TakeMessages().empty());

    PumpUntil(returned);
    other.join();
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{"PLC 1 not responding"});
    EXPECT_EQ(BoxThreadsSinceStart(), std::vector<std::thread::id>{windowThread});

    panel.Runtime().ShowMessage("Shown at once");
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{"Shown at once"});
    EXPECT_EQ(host.posts.load(), 1);
}

// A converter library missing while the exchange thread resolves a PLC area: the binding's report
// reaches the user through a box the window thread shows, and the call yields its fallback.
TEST_F(PanelThreadTest, MissingConverterSeenByTheOtherThreadIsShownOnTheWindowThread) {
    ASSERT_NO_FATAL_FAILURE(StartPanel(HMI_BINARY_DIR "/no-such-folder"));
    std::atomic<bool> done = false;
    std::string area;
    std::thread other([&] {
        area = panel.Access().ResolveArea("D", 1);
        done = true;
    });
    PumpUntil(done);
    other.join();
    EXPECT_EQ(area, ConverterBinding::kMissingArea);
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{std::string(ConverterBinding::kMissingMessage)});
    EXPECT_EQ(BoxThreadsSinceStart(), std::vector<std::thread::id>{windowThread});
}

}  // namespace
}  // namespace sim
