// The exchange thread against the Modbus RTU driver and a fake slave on a pseudo-terminal: binding
// messages, polling into the inbox, writes between reads, link failure and recovery, bad replies,
// and a stop while the exchange waits for the window thread.

#include "simulator/online/exchange.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <tuple>
#include <vector>

#include "tests/simulator/online/exchange_environment.h"
#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/pty_pair.h"

namespace sim {
namespace {

using namespace test;

using namespace std::chrono_literals;

// One binding refusal: `change` spoils the link settings, and `message` is the only text expected
// to be shown.
struct BindCase {
    const char* name;
    std::function<void(PlcLink&)> change;
    const char* message;
};

// Each case uses its own environment, queue and thread, so one case's message cannot reach
// another's check.
TEST(ExchangeBinding, EachRefusalShowsItsMessageAndEndsTheThread) {
    const BindCase cases[] = {
        {"unsupported protocol", [](PlcLink& l) { l.protocol = 3; }, online_text::kUnsupportedPlc},
        {"unsupported model", [](PlcLink& l) { l.protocol = 0, l.model = 3; }, online_text::kUnsupportedPlc},
        {"unsupported PLC with bad settings", [](PlcLink& l) { l.protocol = 5, l.portIndex = 9; },
         online_text::kUnsupportedPlc},
        {"COM3", [](PlcLink& l) { l.portIndex = 2; }, online_text::kPortError},
        {"baud", [](PlcLink& l) { l.baudIndex = 8; }, online_text::kBaudError},
        {"parity", [](PlcLink& l) { l.parityIndex = 3; }, online_text::kParityError},
        {"data bits", [](PlcLink& l) { l.dataBitsIndex = 2; }, online_text::kDataBitsError},
        {"stop bits", [](PlcLink& l) { l.stopBitsIndex = -1; }, online_text::kStopBitsError},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange(environment, queue);
        ExchangeOptions options = Options(HMI_RUN_DIR);
        c.change(options.link);
        exchange.Start(options);
        // A refusal ends the thread, so Finished turns true without anyone stopping it.
        ASSERT_TRUE(environment.PumpUntil([&] { return exchange.Finished(); }));
        ASSERT_EQ(environment.messages.size(), 1u);
        EXPECT_EQ(environment.messages[0], c.message);
        // The thread ends before the status window is ever created.
        EXPECT_FALSE(environment.statusCreated);
    }
}

TEST(ExchangeBinding, DriverTableAndSettings) {
    struct Row {
        int protocol, model;
        // When `file` is nullptr, FindDriverRow must return nullptr for that protocol and model.
        const char* file;  // nullptr: unsupported
        int turns, delay;
    };
    // Protocol 11 shows that the model picks the row: model 7 and model 0 give different files and
    // turn counts.
    const Row rows[] = {{11, 7, "p11b.dll", 1, 50}, {11, 0, "p11a.dll", 2, 50}, {18, 0, "p18a.dll", 1, 50},
                        {0, 3, nullptr, 0, 0},      {19, 0, "p19a.dll", 1, 50}, {4, 0, "p04a.dll", 2, 100},
                        {20, 0, nullptr, 0, 0}};
    for (const Row& row : rows) {
        const DriverRow* found = FindDriverRow(row.protocol, row.model);
        SCOPED_TRACE(std::to_string(row.protocol) + "/" + std::to_string(row.model));
        if (!row.file) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->file, row.file);
        EXPECT_EQ(found->turnsPerRequest, row.turns);
        EXPECT_EQ(found->replyDelayMs, row.delay);
    }
    // Commas join the assignments; each one runs.
    PlcLink link;
    link.portIndex = 1, link.baudIndex = 3, link.parityIndex = 1, link.dataBitsIndex = 0,
    link.stopBitsIndex = 1;
    PortSettings settings;
    // A nullptr result is taken as no error. The zero-based indexes become settings: port index 1
    // is port 2, baud index 3 is 9600, parity 1 is 'E', data bits 0 is 7, and stop bits 1 is 2.
    EXPECT_EQ(TranslatePortSettings(link, settings), nullptr);
    EXPECT_EQ(settings.port, 2u);
    EXPECT_EQ(settings.baud, 9600);
    EXPECT_EQ(settings.parity, 'E');
    EXPECT_EQ(settings.dataBits, 7);
    EXPECT_EQ(settings.stopBits, 2);
}

TEST(ExchangeBinding, MissingLibraryOrPortIsNamed) {
    {
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange(environment, queue);
        // No library exists under this folder, so the message must name the full path that was
        // tried.
        exchange.Start(Options("/nonexistent-driver-folder"));
        ASSERT_TRUE(environment.PumpUntil([&] { return exchange.Finished(); }));
        ASSERT_EQ(environment.messages.size(), 1u);
        EXPECT_NE(environment.messages[0].find("/nonexistent-driver-folder/plcdrv//p19a.dll"),
                  std::string::npos)
            << environment.messages[0];
    }
    {
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange(environment, queue);
        // This library loads but lacks the RRecFromComm entry point, and that is named.
        exchange.Start(Options(HMI_BINARY_DIR "/tests/drivers/broken"));
        ASSERT_TRUE(environment.PumpUntil([&] { return exchange.Finished(); }));
        ASSERT_EQ(environment.messages.size(), 1u);
        EXPECT_NE(environment.messages[0].find("no entry point RRecFromComm"), std::string::npos)
            << environment.messages[0];
    }
    {
        // COM2 names a device that does not exist; port index 1 selects COM2.
        setenv("COM2", "/dev/hmisim-no-such-port", 1);
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange(environment, queue);
        ExchangeOptions options = Options(HMI_RUN_DIR);
        options.link.portIndex = 1;
        exchange.Start(options);
        ASSERT_TRUE(environment.PumpUntil([&] { return environment.statusShown; }));
        ASSERT_EQ(environment.messages.size(), 1u);
        const std::string& message = environment.messages[0];
        // Only the message's first line must equal kPortMissing. The following lines carry the
        // device and the variable it came from.
        EXPECT_EQ(message.substr(0, message.find('\n')), online_text::kPortMissing) << "the first line, exactly";
        EXPECT_NE(message.find("/dev/hmisim-no-such-port (from COM2)"), std::string::npos) << message;
        EXPECT_TRUE(environment.statusCreated) << "the status window is created all the same";
        EXPECT_EQ(environment.shownSettings.port, 2u);
        // A missing device does not end the thread: the link is down and the thread stays running.
        EXPECT_FALSE(exchange.Finished()) << "the device is tried again every second";
        EXPECT_TRUE(exchange.LinkDown());
    }
}

// A running exchange against the fake slave at station 1.
class ExchangeTest : public ::testing::Test {
  protected:
    // COM1 must be set before any StartWith opens the port. The queue goes online and its writes
    // are noted by the environment before a test appends anything.
    void SetUp() override {
        ASSERT_TRUE(m_pty.Ok());
        setenv("COM1", m_pty.SlaveName().c_str(), 1);
        m_queue.SetOnline(true);
        m_environment.NoteWritesOf(m_queue);
        m_slave = std::make_unique<test::FakeSlave>(m_pty.Master(), 1);
    }
    // Stops the exchange before the slave goes, as in the stations fixture, so no request is left
    // outstanding.
    void TearDown() override {
        m_exchange.Stop();
        m_slave.reset();
    }
    // replyTimeout counts in 100 ms steps, as the late-reply test's 1 for a 100 ms time-out shows,
    // so the default 3 waits 300 ms. A test that wants a comm log sets m_logPath before calling
    // this, since the path is copied into the options here.
    void StartWith(std::vector<PollEntry> entries, int retryCount = 0, int baudIndex = 7,
                   int replyTimeout = 3) {
        PollList list;
        for (const PollEntry& e : entries) AddPollEntry(list, e);
        m_exchange.InstallPollList(list);
        ExchangeOptions options = Options(HMI_RUN_DIR, m_logPath);
        options.link.retryCount = retryCount;
        options.link.baudIndex = baudIndex;
        options.link.replyTimeout = replyTimeout;
        m_exchange.Start(options);
        ASSERT_TRUE(
            m_environment.PumpUntil([&] { return m_exchange.Exchanging() || m_exchange.Finished(); }));
        // Reports the first shown message, if there is one, so a refused start says why.
        ASSERT_TRUE(m_exchange.Exchanging())
            << (m_environment.messages.empty() ? "" : m_environment.messages[0]);
    }
    void QueueWrite(const char* area, int address, std::vector<std::uint8_t> data, int count = 1,
                    int station = 1) {
        m_queue.Append(Write(area, address, data, count, station));
    }
    // Returns an empty string when the log cannot be opened. fgets reads lines longer than 511
    // characters in pieces, and those pieces are joined unchanged.
    std::string CommLog() {
        std::FILE* file = std::fopen(m_logPath.c_str(), "r");
        std::string text;
        char line[512];
        while (file && std::fgets(line, sizeof line, file)) text += line;
        if (file) std::fclose(file);
        return text;
    }
    static int Occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        // Each search restarts one character past the last match, so overlapping matches count:
        // "aa" occurs twice in "aaa".
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    std::uint16_t Word(Area area, int index) {
        auto word = m_environment.memory.ReadWord(area, index);
        // A failed read yields 0xDEAD, so it cannot pass for a polled 0.
        return word ? word.value : 0xDEAD;
    }
    int Bit(Area area, int index) {
        auto bit = m_environment.memory.ReadBit(area, index);
        // A failed read yields 9, which no bit can hold.
        return bit ? bit.value : 9;
    }

    // Members are built in declaration order: the queue needs the lock, and the exchange needs the
    // environment and the queue.
    test::PtyPair m_pty;
    std::unique_ptr<test::FakeSlave> m_slave;
    FakeEnvironment m_environment;
    ExchangeLock m_lock;
    WriteQueue m_queue{m_lock};
    ExchangeThread m_exchange{m_environment, m_queue};
    // Left empty unless a test names a file before StartWith.
    std::string m_logPath;
};

TEST_F(ExchangeTest, PollsRegistersAndBitsIntoTheImage) {
    m_slave->SetHolding(100, 0x1234);
    m_slave->SetHolding(101, 0xABCD);
    m_slave->SetCoil(17, true);
    m_slave->SetHolding(3, 0x0002);
    // A coil entry at 16 brings in coil 17 as well. The 4x_Bit entry 49 is register 3, bit 1 (49 =
    // 16 * 3 + 1), which 0x0002 sets.
    StartWith({Entry("4x", 100, 2), Entry("0x", 16), Entry("4x_Bit", 49)});
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        return Word(Area::D, 100) == 0x1234 && Word(Area::D, 101) == 0xABCD && Bit(Area::M, 17) == 1 &&
               Bit(Area::L, 49) == 1;
    }));
    // Coil 16 was never set, so the read stores 0 rather than leaving the cell unread.
    EXPECT_EQ(Bit(Area::M, 16), 0);
    m_slave->SetHolding(100, 77);
    EXPECT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 100) == 77; }))
        << "a value the slave changes";
    EXPECT_FALSE(m_exchange.LinkDown());
}

TEST_F(ExchangeTest, WritesGoOutBetweenReads) {
    StartWith({Entry("4x", 0)});
    // Little-endian bytes 0x39, 0x30 make 0x3039, which is 12345.
    QueueWrite("4x", 5, {0x39, 0x30});  // 12345
    QueueWrite("0x", 9, {1});
    QueueWrite("4x_Bit", 16 * 7 + 3, {1});
    QueueWrite("LW", 3, {1, 0});  // internal: never sent
    // An empty queue means every write, including the internal LW one, has been handled.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_queue.Count() == 0; }));
    EXPECT_EQ(m_slave->Holding(5), 12345);
    EXPECT_TRUE(m_slave->Coil(9));
    // Bit 3 of register 7 (115 = 16 * 7 + 3) gives 1 << 3 in the register.
    EXPECT_EQ(m_slave->Holding(7), 1 << 3);
    // Three acknowledged, not four: the LW write is never sent.
    EXPECT_EQ(m_exchange.GetCounters().writesAcknowledged, 3);
}

TEST_F(ExchangeTest, SilentSlaveRaisesTheLinkFailureAndAnAnswerClearsIt) {
    m_slave->SetHolding(0, 5);
    StartWith({Entry("4x", 0)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 5; }));
    m_slave->SetMode(test::FakeSlave::Mode::Silent);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_environment.statusShown; }));
    // A write while the link is down is discarded for the PLC, named and counted, never sent later;
    // the panel's cell goes back to the PLC's value at once, and the status window names the write.
    QueueWrite("4x", 1, {7, 0});
    // Done on this thread right after the append, as a touch would, so the pump's take-back has a
    // changed cell to restore.
    m_environment.memory.WriteWord(Area::D, 1, 7);  // this thread's: before any pump can take it back
    ASSERT_TRUE(
        m_environment.PumpUntil([&] { return m_queue.Count() == 0 && !m_environment.notSent.empty(); }));
    // The PLC last gave 0 for register 1, so that is the value the cell returns to.
    EXPECT_EQ(Word(Area::D, 1), 0) << "the press shows a state the PLC never got";
    EXPECT_TRUE(m_environment.statusShown);
    EXPECT_EQ(m_environment.notSent.back(), "write 4x 1 at station 1 = 7 not sent: the link is down");
    EXPECT_EQ(m_slave->Holding(1), 0);
    DroppedWrites dropped = m_exchange.GetDroppedWrites();
    EXPECT_EQ(dropped.count, 1);
    ASSERT_EQ(dropped.last.size(), 1u);
    EXPECT_EQ(dropped.last[0], "4x 1 at station 1: the link is down");
    // The new value is set before the slave answers again, so recovery shows up as 6 arriving.
    m_slave->SetHolding(0, 6);
    m_slave->SetMode(test::FakeSlave::Mode::Normal);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return !m_environment.statusShown && Word(Area::D, 0) == 6; }));
    // Later writes are sent again; the dropped one is not.
    QueueWrite("4x", 2, {8, 0});
    EXPECT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(2) == 8; }));
    // The dropped write stays dropped after recovery and is not replayed.
    EXPECT_EQ(m_slave->Holding(1), 0);
}

TEST(ExchangeRetries, RetriesThenRaisesTheLinkFailureAndMovesOn) {
    using Seen = test::FakeSlave::Seen;
    struct Case {
        const char* name;
        test::FakeSlave::Mode mode;
        int retryCount;
        // The bad-reply case shows 3 requests for entry 0 even with retryCount 0.
        int tries;  // requests for entry 0 before the failure
    } cases[] = {
        {"time-outs with retryCount 2", test::FakeSlave::Mode::Silent, 2, 3},
        {"time-outs with retryCount 0", test::FakeSlave::Mode::Silent, 0, 1},
        {"bad replies with retryCount 0", test::FakeSlave::Mode::BadCrc, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        setenv("COM1", pty.SlaveName().c_str(), 1);
        test::FakeSlave slave(pty.Master(), 1);
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange{environment, queue};
        slave.SetMode(c.mode);
        PollList list;
        AddPollEntry(list, Entry("4x", 0));
        // With 100 registers apart, this entry is a separate request, which shows whether the pass
        // moves past the failed entry.
        AddPollEntry(list, Entry("4x", 100));  // too far for one block: a request of its own
        exchange.InstallPollList(list);
        ExchangeOptions options = Options(HMI_RUN_DIR);
        options.link.retryCount = c.retryCount;
        exchange.Start(options);
        ASSERT_TRUE(environment.PumpUntil([&] { return environment.statusShown; }));
        // Waits for one more request than the tries, so the request after the failure is logged.
        ASSERT_TRUE(environment.PumpUntil([&] { return slave.Log().size() > static_cast<size_t>(c.tries); }));
        exchange.Stop();
        auto log = slave.Log();
        // Seen holds (function, address). Every try of entry 0 is a 0x03 read at address 0.
        for (int i = 0; i < c.tries; ++i) EXPECT_EQ(log[static_cast<size_t>(i)], (Seen{3, 0})) << i;
        EXPECT_EQ(log[static_cast<size_t>(c.tries)], (Seen{3, 100})) << "the pass moves on to the next entry";
        // The failure is counted once, even though several tries failed.
        EXPECT_EQ(exchange.GetCounters().linkFailures, 1);
    }
}

TEST_F(ExchangeTest, ATwoTurnDriverSendsEveryRequestTwice) {
    // Protocol 4, model 0 takes two turns per entry and per write; its library here is the Modbus driver.
    m_slave->SetHolding(3, 31);
    PollList list;
    AddPollEntry(list, Entry("4x", 3));
    m_exchange.InstallPollList(list);
    // The two_turn folder holds a library under the protocol 4 name. By the driver table, protocol
    // 4 takes two turns with a 100 ms reply delay.
    ExchangeOptions options = Options(HMI_BINARY_DIR "/tests/drivers/two_turn");
    options.link.protocol = 4;
    m_exchange.Start(options);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 3) == 31; }));
    QueueWrite("4x", 4, {5, 0});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_queue.Count() == 0; }));
    EXPECT_EQ(m_exchange.GetCounters().writesAcknowledged, 1);
    auto log = m_slave->Log();
    using Seen = test::FakeSlave::Seen;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], (Seen{3, 3}));
    EXPECT_EQ(log[1], (Seen{3, 3})) << "the second turn of the first read";
    // Looks up the first single register write (0x06) to register 4. The request right after it
    // must be the same write.
    auto write = std::find(log.begin(), log.end(), Seen{6, 4});
    ASSERT_NE(write, log.end());
    ASSERT_NE(write + 1, log.end());
    EXPECT_EQ(*(write + 1), (Seen{6, 4})) << "the write's second turn";
}

TEST_F(ExchangeTest, WithoutEntriesOnlyQueuedWritesGoOutInOrder) {
    StartWith({});
    // Twenty passes with no entries send nothing at all.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_exchange.GetCounters().passes > 20; }));
    EXPECT_EQ(m_slave->Requests(), 0);
    QueueWrite("4x", 7, {1, 0});
    QueueWrite("4x", 8, {2, 0});
    QueueWrite("0x", 9, {1});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Log().size() == 3 && m_queue.Count() == 0; }));
    using Seen = test::FakeSlave::Seen;
    // Writes go out in queue order: 0x06 for each register and 0x05 for the coil.
    EXPECT_EQ(m_slave->Log(), (std::vector<Seen>{{6, 7}, {6, 8}, {5, 9}}));
}

TEST_F(ExchangeTest, WrongRepliesAreRefusedAndLoseNoValue) {
    m_slave->SetHolding(0, 42);
    // The fourth argument is retryCount. With 100 retries the bad replies never add up to a link
    // failure.
    StartWith({Entry("4x", 0)}, 100);  // many retries: the link stays up through the bad replies
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 42; }));
    m_environment.memory.WriteWord(Area::D, 1, 99);  // a local value beside the polled one
    // The slave's value changes now, so a refused reply that was stored anyway would show 1000.
    m_slave->SetHolding(0, 1000);
    using Mode = test::FakeSlave::Mode;
    for (Mode mode : {Mode::BadCrc, Mode::WrongCount, Mode::Garbage, Mode::Flood}) {
        long before = m_exchange.GetCounters().badReplies;
        m_slave->SetMode(mode);
        ASSERT_TRUE(m_environment.PumpUntil([&] {
            // Two further bad replies per mode, counted from that mode's start.
            return m_exchange.GetCounters().badReplies >= before + 2;
        })) << static_cast<int>(mode);
        EXPECT_EQ(Word(Area::D, 0), 42)
            << "nothing stored from a refused reply, mode " << static_cast<int>(mode);
        // Even a flood of bytes leaves the kept reply text within kReplyTextLimit.
        EXPECT_LE(m_exchange.ReplyTextCopy().size(), LinkTransport::kReplyTextLimit);
    }
    // The local cell D 1 is not polled and keeps 99 through all four modes.
    EXPECT_EQ(Word(Area::D, 1), 99);
    m_slave->SetMode(Mode::Normal);
    // Only a good reply brings the new value in.
    EXPECT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 1000; }));
}

TEST_F(ExchangeTest, UnknownImageAreaIsReportedNotStored) {
    StartWith({Entry("3x", 0)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return !m_environment.messages.empty(); }));
    EXPECT_EQ(m_environment.messages[0], online_text::kRegisterNameError);
    // Nothing for the image waits in the inbox after the error.
    EXPECT_EQ(m_environment.inbox.Pending(), 0u);
}

TEST_F(ExchangeTest, StopEndsAWaitForTheWindowThread) {
    // The window thread never runs the box the exchange waits on; the stop must still return.
    StartWith({Entry("3x", 0)});
    // At least one request has gone out, so the exchange is inside its pass.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Requests() > 0; }));
    std::this_thread::sleep_for(200ms);  // let it reach the wait for the message box (no pumping)
    // No pump runs, so the box is never answered. Stop must still end the wait and the thread.
    m_exchange.Stop();
    EXPECT_TRUE(m_exchange.Finished());
}

TEST_F(ExchangeTest, CommLogNamesEveryFrame) {
    // Set before StartWith, which passes the path into the options.
    m_logPath = ::testing::TempDir() + "/hmisim-comm.log";
    m_slave->SetHolding(2, 9);
    StartWith({Entry("4x", 2)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 2) == 9; }));
    // The trailing 0 is the station.
    QueueWrite("4x", 3, {1, 0}, 1, 0);  // station 0: no Modbus request is built for it
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_queue.Count() == 0; }));
    // Exception mode answers with an exception, which fills the log's refusal lines; silence then
    // brings a link failure and the skip line.
    m_slave->SetMode(test::FakeSlave::Mode::Exception);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_exchange.GetCounters().exceptions > 0; }));
    m_slave->SetMode(test::FakeSlave::Mode::Silent);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_exchange.GetCounters().linkFailures > 0; }));
    // Stopping before the file is read means no more lines are added while it is read.
    m_exchange.Stop();
    std::FILE* file = std::fopen(m_logPath.c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text;
    char line[512];
    while (std::fgets(line, sizeof line, file)) text += line;
    std::fclose(file);
    // The hex frame starts with station 01, function 03, address 0002 and quantity 0001, the same
    // request decoded on the line after it.
    EXPECT_NE(text.find(" TX 010300020001"), std::string::npos) << text;
    EXPECT_NE(text.find("fc=03 addr=2 count=1"), std::string::npos) << text;
    // The reply reads station 01, function 03, 02 data bytes and the value 0009, which is 9.
    EXPECT_NE(text.find(" RX 0103020009"), std::string::npos) << text;
    // fc=83 is function 3 with the high bit set, the Modbus exception reply.
    EXPECT_NE(text.find("fc=83 exception=2 refused"), std::string::npos) << text;
    EXPECT_NE(
        text.find(" -- - read 4x 2 at station 1 refused by the PLC: exception 2 (illegal data address)\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(" -- - write 4x 3 at station 0: the driver built no request\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" -- - read 4x 2 at station 1 skipped: no answer after the retries\n"),
              std::string::npos)
        << text;
}

TEST_F(ExchangeTest, ARefusedWriteIsDroppedAloneAndTheLinkStaysUp) {
    m_logPath = ::testing::TempDir() + "/hmisim-refused.log";
    // Writes at register 20 are answered with exception 4.
    m_slave->RefuseWriteAt(20, 4);
    m_slave->SetHolding(0, 3);
    StartWith({Entry("4x", 0)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 3; }));
    QueueWrite("4x", 20, {5, 0});
    QueueWrite("4x", 21, {6, 0});
    // The write at 21 reaches the slave after the refused one, so a refusal does not block the
    // queue.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(21) == 6; }));
    EXPECT_EQ(m_slave->Holding(20), 0);
    EXPECT_FALSE(m_environment.statusShown);
    EXPECT_EQ(m_exchange.GetCounters().linkFailures, 0);
    // A refused write is counted neither as a link failure nor among the writes dropped for a link
    // down.
    EXPECT_EQ(m_exchange.GetDroppedWrites().count, 0) << "refused, not dropped for a link down";
    m_exchange.Stop();
    // CommLog is read twice, once for the search and once for the failure text, after the stop so
    // both reads see the same file.
    EXPECT_NE(
        CommLog().find("write 4x 20 at station 1 refused by the PLC: exception 4 (slave device failure)"),
        std::string::npos)
        << CommLog();
}

TEST_F(ExchangeTest, BitsOfRegistersAreWrittenWholeWhenTheMaskWriteIsRefused) {
    // Refusing the mask write (0x16) forces a read of the register followed by a whole-register
    // write.
    m_slave->RefuseFunction(0x16);
    m_slave->SetHolding(7, 0x0100);
    StartWith({});
    QueueWrite("4x_Bit", 16 * 7 + 3, {1});
    // Setting bit 3 on 0x0100 keeps bit 8 and gives 0x0108.
    ASSERT_TRUE(
        m_environment.PumpUntil([&] { return m_queue.Count() == 0 && m_slave->Holding(7) == 0x0108; }));
    QueueWrite("4x_Bit", 16 * 7 + 8, {0});
    // Clearing bit 8 of 0x0108 leaves 0x0008.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(7) == 0x0008; }));
    auto log = m_slave->Log();
    using Seen = test::FakeSlave::Seen;
    // The mask write is tried once for the station; the second bit write goes straight to
    // read-modify-write.
    EXPECT_EQ(std::count(log.begin(), log.end(), Seen{0x16, 7}), 1)
        << "the refusal is remembered for the station";
    // One 0x06 whole-register write per bit write.
    EXPECT_EQ(std::count(log.begin(), log.end(), Seen{0x06, 7}), 2);
    EXPECT_FALSE(m_exchange.LinkDown());
}

TEST_F(ExchangeTest, ASlaveWithFewerCoilsThanABlockIsReadOneByOne) {
    // The slave has only 8 coils, fewer than one coil block asks for, so the block read fails and
    // single reads are used instead.
    m_slave->SetCoilCount(8);
    m_slave->SetCoil(3, true);
    m_slave->SetHolding(0, 1);
    StartWith({Entry("0x", 0), Entry("4x", 0)});
    ASSERT_TRUE(
        m_environment.PumpUntil([&] { return Bit(Area::M, 3) == 1 && m_exchange.GetCounters().passes > 3; }));
    m_slave->SetCoil(3, false);
    m_slave->SetCoil(6, true);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Bit(Area::M, 3) == 0 && Bit(Area::M, 6) == 1; }));
    // The change on the slave arrives without a link failure along the way.
    EXPECT_EQ(m_exchange.GetCounters().linkFailures, 0) << "the status window never showed";
    EXPECT_FALSE(m_environment.statusShown);
}

TEST_F(ExchangeTest, EachStationIsAskedForItsOwnRegisters) {
    m_slave->AddStation(2);
    // The last argument is the station. Register 11 holds 999 on station 1 and 222 on station 2,
    // so a read from the wrong station shows 999.
    m_slave->SetHolding(10, 111, 1);
    m_slave->SetHolding(11, 999, 1);
    m_slave->SetHolding(11, 222, 2);
    // Coil 21 on station 2 is read through the 0x 16 entry.
    m_slave->SetCoil(21, true, 2);
    m_slave->SetCoil(3, true, 1);
    StartWith({Entry("4x", 10, 1, 1), Entry("4x", 11, 1, 2), Entry("0x", 0, 1, 1), Entry("0x", 16, 1, 2)});
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        return Word(Area::D, 10) == 111 && Word(Area::D, 11) == 222 && Bit(Area::M, 3) == 1 &&
               Bit(Area::M, 21) == 1;
    }));
    QueueWrite("4x", 30, {7, 0}, 1, 2);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(30, 2) == 7; }));
    // Station 1's register 30 stays untouched.
    EXPECT_EQ(m_slave->Holding(30, 1), 0);
}

// PLC 1 and PLC 2 both name station 1's 4x 10, so each link keeps a value of its own for D 10: a read
// updates both, and a write of PLC 2 dropped while the link is down takes PLC 2's value back.
TEST_F(ExchangeTest, ARegisterBothPlcsNameUpdatesAndTakesBackEachLinksCell) {
    // Register D 10 gets a separate cell for each link. The `value` lambda selects a link's cell
    // into the image before reading it, so each read sees that link's value.
    StationImages& images = m_environment.memory.Stations();
    images.Use({1, 1}, Area::D, 10, 1);
    images.Use({2, 1}, Area::D, 10, 1);
    auto value = [&](std::int32_t link) {
        images.Select(m_environment.memory, {link, 1}, Area::D, 10, 1);
        return Word(Area::D, 10);
    };
    m_slave->SetHolding(10, 111);
    PollEntry second = Entry("4x", 10);
    // The same register and station, polled again under PLC 2.
    second.plcNumber = 2;
    StartWith({Entry("4x", 10), second});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return value(1) == 111 && value(2) == 111; }))
        << value(1) << " " << value(2);

    m_slave->SetMode(test::FakeSlave::Mode::Silent);
    // Waits until the link is down, so the queued write is dropped rather than sent.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_exchange.LinkDown(); }));
    WriteRequest write = Write("4x", 10, {5, 0});
    write.plcNumber = 2;
    m_queue.Append(write);  // noted with the value the PLC last gave, 111
    // Selects PLC 2's cell before the panel writes it, so the change lands in PLC 2's cell only.
    images.Select(m_environment.memory, {2, 1}, Area::D, 10, 1);
    m_environment.memory.WriteWord(Area::D, 10, 5);  // the panel's own write of PLC 2's cell
    ASSERT_TRUE(m_environment.PumpUntil([&] { return !m_environment.notSent.empty(); }));
    EXPECT_EQ(value(2), 111) << "PLC 2's cell takes the PLC's value back";
    // PLC 1's cell is untouched by the take-back on PLC 2.
    EXPECT_EQ(value(1), 111);
}

TEST_F(ExchangeTest, ASlowLineAndAReplySplitByAGapShorterThanTheByteTimeOutAreReadWhole) {
    // 1200 baud, every reply byte paced at that speed, each reply split by 15 ms after its third
    // byte: less than 3.5 characters (29 ms), so one frame.
    m_slave->SetBaud(1200);
    m_slave->SetGap(3, 15ms);
    for (int r = 0; r < 10; ++r) m_slave->SetHolding(r, static_cast<std::uint16_t>(100 + r));
    // Arguments: no retries, baud index 0 (1200), and a reply time-out of 10, which is one second.
    StartWith({Entry("4x", 0, 10)}, 0, 0, 10);
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        // At least three decoded reads show the split is handled again and again, not once by
        // chance.
        return Word(Area::D, 0) == 100 && Word(Area::D, 9) == 109 &&
               m_exchange.GetCounters().readsDecoded >= 3;
    }));
    QueueWrite("4x", 20, {9, 0});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(20) == 9; }));
    // No reply timed out, so the gap never ended a frame early.
    EXPECT_EQ(m_exchange.GetCounters().timeouts, 0);
}

TEST_F(ExchangeTest, TheReplyTimeOutBoundsTheStartOfAReplyThatTakesLongerOnTheLine) {
    // 10 registers at 1200 baud: a 25-byte reply of 208 ms, longer than a 100 ms time-out, which
    // bounds only the start of the reply. (A slave that trickles its reply over a faster line is
    // proved on the simulated line of request_step_test: here the machine's load could stretch its
    // pauses past the 16 ms byte time-out.)
    struct Case {
        const char* name;
        int baudIndex;  // of the link
        int slaveBaud;  // of the slave's pacing: 10 bits a byte
        int registers;
    } cases[] = {{"1200 baud", 0, 1200, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        setenv("COM1", pty.SlaveName().c_str(), 1);
        test::FakeSlave slave(pty.Master(), 1);
        slave.SetBaud(c.slaveBaud);
        for (int r = 0; r < c.registers; ++r) slave.SetHolding(r, static_cast<std::uint16_t>(500 + r));
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        ExchangeThread exchange{environment, queue};
        PollList list;
        AddPollEntry(list, Entry("4x", 0, c.registers));
        exchange.InstallPollList(list);
        ExchangeOptions options = Options(HMI_RUN_DIR);
        options.link.baudIndex = c.baudIndex;
        options.link.replyTimeout = 1;
        exchange.Start(options);
        ASSERT_TRUE(environment.PumpUntil([&] {
            // The last register arriving means the whole 25-byte reply was read, even though it
            // ran past the time-out.
            return environment.memory.ReadWord(Area::D, c.registers - 1).value == 500 + c.registers - 1;
        }));
        exchange.Stop();
        // The first register is read after the stop and still matches, so the one reply filled the
        // whole block.
        EXPECT_EQ(environment.memory.ReadWord(Area::D, 0).value, 500);
    }
}

TEST_F(ExchangeTest, ALateReplyIsDroppedAndNeverStoredForTheNextRequest) {
    // Every reply comes 150 ms after its request, 50 ms after the 100 ms time-out. Each is dropped:
    // neither register ever shows the other's value.
    m_logPath = ::testing::TempDir() + "/hmisim-late.log";
    m_slave->SetHolding(0, 11);
    m_slave->SetHolding(100, 22);
    m_slave->SetReplyDelay(150ms);
    // Arguments: no retries, baud index 7, and a reply time-out of 1, which is 100 ms.
    StartWith({Entry("4x", 0), Entry("4x", 100)}, 0, 7, 1);
    bool swapped = false;
    // `swapped` is sticky. Once either register shows the other's value, watch returns false from
    // then on.
    auto watch = [&] {
        swapped = swapped || Word(Area::D, 0) == 22 || Word(Area::D, 100) == 11;
        return !swapped;
    };
    ASSERT_TRUE(
        m_environment.PumpUntil([&] { return watch() && m_exchange.GetCounters().lateReplies >= 4; }));
    // Every late reply was dropped, so nothing was decoded.
    EXPECT_EQ(m_exchange.GetCounters().readsDecoded, 0);
    m_slave->SetReplyDelay(0ms);
    ASSERT_TRUE(m_environment.PumpUntil(
        [&] { return !watch() || (Word(Area::D, 0) == 11 && Word(Area::D, 100) == 22); }));
    EXPECT_FALSE(swapped);
    m_exchange.Stop();
    EXPECT_GE(Occurrences(CommLog(), "late: dropped"), 4) << CommLog();
}

TEST_F(ExchangeTest, ALongWriteGoesInPartsOfAtMost123Registers) {
    StartWith({});
    WriteRequest request;
    request.SetArea("4x");
    request.address = 100;
    request.station = 1;
    request.count = 200;
    for (int r = 0; r < 200; ++r)
        request.data[static_cast<std::size_t>(2 * r)] = static_cast<std::uint8_t>(r);
    m_queue.Append(request);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_queue.Count() == 0; }));
    using Seen = test::FakeSlave::Seen;
    // 200 registers go as 123 from address 100, then 77 from 223 (100 + 123), each with function
    // 0x10, the multiple register write.
    EXPECT_EQ(m_slave->Log(), (std::vector<Seen>{{0x10, 100}, {0x10, 223}}));
    EXPECT_EQ(m_slave->Holding(100), 0);
    EXPECT_EQ(m_slave->Holding(299), 199);
    EXPECT_EQ(m_slave->Holding(223), 123);
    // The two parts count as one acknowledged write.
    EXPECT_EQ(m_exchange.GetCounters().writesAcknowledged, 1);
}

TEST_F(ExchangeTest, StationZeroIsSkippedWithOneLogLine) {
    m_logPath = ::testing::TempDir() + "/hmisim-station0.log";
    m_slave->SetHolding(1, 4);
    StartWith({Entry("4x", 0, 1, 0), Entry("4x", 1)});
    // More than 5 passes, yet the skip is logged once.
    ASSERT_TRUE(m_environment.PumpUntil(
        [&] { return Word(Area::D, 1) == 4 && m_exchange.GetCounters().passes > 5; }));
    m_exchange.Stop();
    EXPECT_EQ(m_exchange.GetCounters().linkFailures, 0);
    EXPECT_EQ(Occurrences(CommLog(), "read 4x 0 at station 0 skipped: station 0 is broadcast"), 1)
        << CommLog();
}

TEST_F(ExchangeTest, AOneOffReadAnswersTheWindowThread) {
    m_slave->SetHolding(30, 0x1234);
    m_slave->SetHolding(31, 0x0042);
    // A write refusal at register 0 leaves reads of any register answered.
    m_slave->RefuseWriteAt(0, 2);  // no effect on reads
    StartWith({Entry("4x", 0)});
    ASSERT_NE(m_queue.Reader(), nullptr) << "the running exchange reads for the window thread";
    ReplyStore store;
    // The arguments are area, address, station, count, wait and store. Bytes come back
    // little-endian, so 0x1234 is stored as 0x34, 0x12.
    ASSERT_TRUE(m_queue.Reader()->ReadNow("4x", 30, 1, 2, 10s, store));
    EXPECT_EQ(store.area, Area::D);
    EXPECT_EQ(store.first, 30);
    EXPECT_EQ(store.bytes, (std::vector<std::uint8_t>{0x34, 0x12, 0x42, 0x00}));

    m_slave->SetMode(test::FakeSlave::Mode::Exception);
    // An exception reply and station 0 each fail the read.
    EXPECT_FALSE(m_queue.Reader()->ReadNow("4x", 30, 1, 2, 10s, store));
    EXPECT_FALSE(m_queue.Reader()->ReadNow("4x", 30, 0, 2, 10s, store));
    // Each failure also shows one message, in the order the reads were made.
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_environment.messages.size() == 2; }));
    EXPECT_NE(m_environment.messages[0].find("exception 2"), std::string::npos) << m_environment.messages[0];
    EXPECT_NE(m_environment.messages[1].find("station 0"), std::string::npos) << m_environment.messages[1];
    m_exchange.Stop();
    // The reader goes away once the exchange stops.
    EXPECT_EQ(m_queue.Reader(), nullptr);
}

// A one-off read longer than a request carries (a recipe of 300 words) goes out in parts of at most
// 125 registers and comes back whole.
TEST_F(ExchangeTest, AOneOffReadOfMoreThan125RegistersGoesInParts) {
    for (int r = 0; r < 300; ++r) m_slave->SetHolding(r, static_cast<std::uint16_t>(1000 + r));
    StartWith({});
    ReplyStore store;
    // 300 registers, more than one request carries, in a single call.
    ASSERT_TRUE(m_queue.Reader()->ReadNow("4x", 0, 1, 300, 10s, store));
    EXPECT_EQ(store.area, Area::D);
    EXPECT_EQ(store.first, 0);
    ASSERT_EQ(store.bytes.size(), 600u);
    // Registers 124, 125 and 250 sit on either side of the part boundaries. Bytes join
    // little-endian.
    for (int r : {0, 124, 125, 250, 299})
        EXPECT_EQ(store.bytes[static_cast<std::size_t>(2 * r)] | store.bytes[static_cast<std::size_t>(2 * r + 1)] << 8,
                  1000 + r)
            << "register " << r;
    const std::vector<int> quantities = m_slave->Quantities();
    // 300 splits as 125, 125 and 50.
    EXPECT_EQ(quantities, (std::vector<int>{125, 125, 50}));
}

// The requests of the first pass, as (function, address, quantity).
std::vector<std::tuple<int, int, int>> FirstRequests(const test::FakeSlave& slave, std::size_t n) {
    const auto log = slave.Log();
    const auto quantities = slave.Quantities();
    std::vector<std::tuple<int, int, int>> requests;
    // Pairs each logged request with the quantity at the same position. At most `n` requests are
    // taken, and fewer when the log is shorter.
    for (std::size_t i = 0; i < n && i < log.size(); ++i)
        requests.emplace_back(log[i].function, log[i].address, quantities[i]);
    return requests;
}

TEST_F(ExchangeTest, NeighbouringRegistersAreReadInBlocksAndStoredWhereTheirEntriesAsk) {
    for (int r = 10; r <= 14; ++r) m_slave->SetHolding(r, static_cast<std::uint16_t>(100 + r));
    m_slave->SetHolding(40, 0x5678);
    m_slave->SetHolding(41, 0x1234);
    m_slave->SetCoil(3, true);
    m_slave->SetCoil(20, true);
    // Register 13 is a gap read along with its neighbours; nothing of the panel shows it, and the
    // panel's own value there stays.
    m_environment.memory.WriteWord(Area::D, 13, 7);
    // The blocks are 4x 10..14 with 13 bridged (5 registers), coils 0 and 16 together (a request
    // of 32 coils), and 4x 40..41.
    StartWith({Entry("4x", 10), Entry("0x", 0), Entry("4x", 11), Entry("4x", 12), Entry("4x", 14),
               Entry("4x", 40, 2), Entry("0x", 16)});
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        return Word(Area::D, 10) == 110 && Word(Area::D, 14) == 114 && Word(Area::D, 41) == 0x1234 &&
               Bit(Area::M, 3) == 1 && Bit(Area::M, 20) == 1 && m_slave->Requests() >= 6;
    }));
    using Request = std::tuple<int, int, int>;
    // The blocks go out in the order of their first entries, 4x 10, then 0x 0, then 4x 40, and the
    // second pass repeats that order.
    EXPECT_EQ(FirstRequests(*m_slave, 6),
              (std::vector<Request>{{3, 10, 5}, {1, 0, 32}, {3, 40, 2}, {3, 10, 5}, {1, 0, 32}, {3, 40, 2}}))
        << "one request per block, where its first entry stands in the list";
    EXPECT_EQ(Word(Area::D, 12), 112);
    EXPECT_EQ(Word(Area::D, 13), 7) << "a bridged gap is read, never stored";
    EXPECT_EQ(Word(Area::D, 40), 0x5678);
}

TEST_F(ExchangeTest, ABlockThePlcRefusesIsSplitAndItsEntriesStillRead) {
    m_logPath = ::testing::TempDir() + "/hmisim-split.log";
    m_slave->SetHolding(10, 1);
    m_slave->SetHolding(12, 2);
    m_slave->SetHolding(14, 3);
    m_slave->SetHolding(30, 4);
    m_slave->SetHolding(31, 5);
    // Register 13 is missing on the slave. Asking for it refuses the whole 10..14 block with
    // exception 2.
    m_slave->RemoveHolding(13);  // the gap between 12 and 14 does not exist on this PLC
    StartWith({Entry("4x", 10), Entry("4x", 12), Entry("4x", 14), Entry("4x", 30), Entry("4x", 31)});
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        return Word(Area::D, 10) == 1 && Word(Area::D, 12) == 2 && Word(Area::D, 14) == 3 &&
               Word(Area::D, 31) == 5 && m_exchange.GetCounters().passes > 3;
    }));
    m_slave->SetHolding(14, 33);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 14) == 33; }));
    m_exchange.Stop();
    const auto log = m_slave->Log();
    const auto quantities = m_slave->Quantities();
    int blockReads = 0;
    // Counts the 5-register reads at address 10; only the first pass's attempt should appear.
    for (std::size_t i = 0; i < log.size(); ++i) blockReads += log[i].address == 10 && quantities[i] == 5;
    EXPECT_EQ(blockReads, 1) << "the refusal is remembered for the run";
    using Request = std::tuple<int, int, int>;
    // After the refusal the block is split into 10..12 and 14. No entry asks for 13, so it is left
    // out. The 30..31 block keeps its one request.
    EXPECT_EQ(FirstRequests(*m_slave, 7),
              (std::vector<Request>{
                  {3, 10, 5}, {3, 10, 3}, {3, 14, 1}, {3, 30, 2}, {3, 10, 3}, {3, 14, 1}, {3, 30, 2}}))
        << "halved at once, the other block untouched; the next pass plans around the hole";
    EXPECT_FALSE(m_environment.statusShown);
    EXPECT_EQ(m_exchange.GetCounters().linkFailures, 0);
    // The learned text appears once in the log and is the only learned entry.
    const std::string said =
        "station 1 refused 4x 10..14 as one request (exception 2); read as 10..12 and 14..14 from now on";
    EXPECT_EQ(Occurrences(CommLog(), said), 1) << CommLog();
    EXPECT_EQ(m_exchange.GetLearned(), std::vector<std::string>{said});
}

TEST(ExchangeAdaptation, EachWayABlockIsRefusedIsSplitEveryEntryReadAndAPressArrives) {
    // Registers 10, 11, 12, 14 and 15 would be one request of 6. Each slave refuses it its own way;
    // the block is halved until each part reads, the link stays up, and a write queued as the
    // exchange starts reaches the slave (it goes out between the halves). A refusal that says why
    // (exception 2 or 3) is learned at once; exception 4 and silence when they come back on 3 passes.
    struct Case {
        const char* name;
        std::function<void(test::FakeSlave&)> refuse;
        const char* learned;
        // Exceptions 2 and 3 are learned after one whole read; exception 4 and silence take three.
        int wholeReads;  // of the block of 6 before it is learned
    } cases[] = {
        {"at most 4 registers a request (exception 3)", [](test::FakeSlave& s) { s.SetRegisterLimit(4); },
         "station 1 reads at most 4 of 4x a request (it refused 5 with exception 3)", 1},
        {"a hole refused with exception 2", [](test::FakeSlave& s) { s.RemoveHolding(13, 2); },
         "station 1 refused 4x 10..15 as one request (exception 2); read as 10..12 and 14..15 from now on", 1},
        {"a hole refused with exception 4", [](test::FakeSlave& s) { s.RemoveHolding(13, 4); },
         "station 1 refused 4x 10..15 as one request (exception 4) on 3 passes; read as 10..12 and 14..15 "
         "from now on",
         3},
        {"a hole not answered", [](test::FakeSlave& s) { s.RemoveHolding(13, 0); },
         "station 1 did not answer 4x 10..15 as one request on 3 passes; read as 10..12 and 14..15 from now on",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        setenv("COM1", pty.SlaveName().c_str(), 1);
        test::FakeSlave slave(pty.Master(), 1);
        c.refuse(slave);
        for (int r : {10, 11, 12, 14, 15}) slave.SetHolding(r, static_cast<std::uint16_t>(100 + r));
        FakeEnvironment environment;
        ExchangeLock lock;
        WriteQueue queue(lock);
        queue.SetOnline(true);
        ExchangeThread exchange{environment, queue};
        PollList list;
        for (int r : {10, 11, 12, 14, 15}) AddPollEntry(list, Entry("4x", r));
        exchange.InstallPollList(list);
        exchange.Start(Options(HMI_RUN_DIR));
        // Queued right after Start, so it must go out while the block is still being split.
        queue.Append(Write("4x", 40, {7, 0}));
        auto word = [&](int r) { return environment.memory.ReadWord(Area::D, r).value; };
        ASSERT_TRUE(environment.PumpUntil([&] {
            return word(10) == 110 && word(12) == 112 && word(14) == 114 && word(15) == 115 &&
                   slave.Holding(40) == 7 && exchange.GetCounters().passes > 4;
        }));
        exchange.Stop();
        EXPECT_EQ(exchange.GetDroppedWrites().count, 0);
        EXPECT_EQ(exchange.GetCounters().linkFailures, 0);
        EXPECT_FALSE(environment.statusShown);
        const auto log = slave.Log();
        const auto quantities = slave.Quantities();
        int whole = 0;
        for (std::size_t i = 0; i < log.size(); ++i) whole += log[i].address == 10 && quantities[i] == 6;
        // No more whole reads happen once the refusal is learned.
        EXPECT_EQ(whole, c.wholeReads) << "what was learned holds for the run";
        const std::vector<std::string> learned = exchange.GetLearned();
        EXPECT_NE(std::find(learned.begin(), learned.end(), c.learned), learned.end())
            << (learned.empty() ? "" : learned.front());
    }
}

TEST_F(ExchangeTest, A32BitValueAtTheEndOfAFullBlockComesWholeFromTheNextRequest) {
    // 124 single registers fill all but one register of a request; the 32-bit value behind them
    // would need two: it goes whole into the next request, never split between the two.
    std::vector<PollEntry> entries;
    // 124 single-register entries, then a 2-register entry at 124. 124 + 2 = 126 is more than the
    // 125 a request carries, so the pair starts the next request.
    for (int r = 0; r < 124; ++r) {
        entries.push_back(Entry("4x", r));
        m_slave->SetHolding(r, static_cast<std::uint16_t>(r));
    }
    entries.push_back(Entry("4x", 124, 2));
    m_slave->SetHolding(124, 0xBEEF);
    m_slave->SetHolding(125, 0xCAFE);
    StartWith(entries);
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        return Word(Area::D, 123) == 123 && Word(Area::D, 124) == 0xBEEF && Word(Area::D, 125) == 0xCAFE;
    }));
    using Request = std::tuple<int, int, int>;
    // The first request takes 124 registers, and the 32-bit value comes whole in the second.
    EXPECT_EQ(FirstRequests(*m_slave, 2), (std::vector<Request>{{3, 0, 124}, {3, 124, 2}}));
}

TEST_F(ExchangeTest, AnExchangeFasterThanTheWindowThreadLeavesOneReplyPerBlockWaiting) {
    m_slave->SetHolding(0, 1);
    StartWith({Entry("4x", 0), Entry("4x", 100), Entry("0x", 0)});
    // The window thread is busy (no pumping) while the exchange reads on.
    const long decoded = m_exchange.GetCounters().readsDecoded;
    // Polls every 5 ms for up to 20 s with no pumping, so the replies pile up unread.
    ASSERT_TRUE(test::WaitFor([&] { return m_exchange.GetCounters().readsDecoded >= decoded + 60; }, 20s, test::Sleep(5ms)));
    // Three blocks (4x 0, 4x 100 and coils), so at most one waiting reply each.
    EXPECT_LE(m_environment.inbox.Pending(), 3u);
    // A single pump applies what waits. The value is still 1, since the slave has not changed.
    m_environment.Pump();
    EXPECT_EQ(Word(Area::D, 0), 1);
    m_slave->SetHolding(0, 2);
    // After the slave changes, the newest reply replaces the older ones.
    EXPECT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 2; })) << "the newest reply wins";
}

TEST_F(ExchangeTest, AReadAnsweredBeforeAWriteWentOutDoesNotUndoIt) {
    // Each reply takes 100 ms: when the panel writes, a read of the old value is under way.
    m_slave->SetHolding(0, 1);
    m_slave->SetHolding(1, 2);
    m_slave->SetReplyDelay(100ms);
    StartWith({Entry("4x", 0, 2)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(Area::D, 0) == 1; }));
    // The image changes before the queue, as a touch does. A read already under way still carries
    // the old 1.
    m_environment.memory.WriteWord(Area::D, 0, 7);  // what a touch does: the image, then the queue
    QueueWrite("4x", 0, {7, 0});
    const long decoded = m_exchange.GetCounters().readsDecoded;
    bool undone = false;
    // `undone` is sticky across the pumps. Three decoded reads cover the one in flight and those
    // that follow the write.
    ASSERT_TRUE(m_environment.PumpUntil([&] {
        undone = undone || Word(Area::D, 0) != 7;
        return m_exchange.GetCounters().readsDecoded >= decoded + 3;
    }));
    EXPECT_FALSE(undone) << "the old value came back after the write";
    EXPECT_EQ(m_slave->Holding(0), 7);
    // The register beside the written one is still updated from the same reply.
    EXPECT_EQ(Word(Area::D, 1), 2) << "the rest of the reply is stored";
}

TEST(ExchangePort, ADeviceThatGoesAwayIsOpenedAgainAndLaterWritesArrive) {
    // COM1 names a link to the slave side of a pseudo-terminal; the pair is removed and made again
    // under the same name while the exchange runs.
    std::string path = ::testing::TempDir() + "/hmisim-port-link";
    auto pair = std::make_unique<test::PtyPair>();
    ASSERT_TRUE(pair->Ok());
    // Clears any link left from an earlier run; symlink fails if the path already exists.
    std::remove(path.c_str());
    ASSERT_EQ(symlink(pair->SlaveName().c_str(), path.c_str()), 0);
    setenv("COM1", path.c_str(), 1);
    auto slave = std::make_unique<test::FakeSlave>(pair->Master(), 1);
    slave->SetHolding(0, 1);
    FakeEnvironment environment;
    ExchangeLock lock;
    WriteQueue queue(lock);
    queue.SetOnline(true);
    ExchangeThread exchange{environment, queue};
    PollList list;
    AddPollEntry(list, Entry("4x", 0));
    exchange.InstallPollList(list);
    exchange.Start(Options(HMI_RUN_DIR));
    ASSERT_TRUE(environment.PumpUntil([&] { return environment.memory.ReadWord(Area::D, 0).value == 1; }));

    slave.reset();
    // The slave goes first, then the pair. Removing the link means the old name resolves to
    // nothing until the new pair is linked.
    pair.reset();  // the far side goes: the port hangs up
    std::remove(path.c_str());
    ASSERT_TRUE(environment.PumpUntil([&] { return environment.statusShown; }));

    auto again = std::make_unique<test::PtyPair>();
    ASSERT_TRUE(again->Ok());
    // The same path now points at a new pseudo-terminal, which the exchange must find by opening
    // the port again.
    ASSERT_EQ(symlink(again->SlaveName().c_str(), path.c_str()), 0);
    test::FakeSlave second(again->Master(), 1);
    second.SetHolding(0, 2);
    ASSERT_TRUE(environment.PumpUntil([&] { return environment.memory.ReadWord(Area::D, 0).value == 2; }));
    EXPECT_FALSE(environment.statusShown);
    queue.Append(Write("4x", 5, {42}));
    EXPECT_TRUE(environment.PumpUntil([&] { return second.Holding(5) == 42; }));
    // At least one reopen was counted for the port.
    EXPECT_GE(exchange.GetCounters().portReopens, 1);
    exchange.Stop();
    // Removes the link so the next run can create it again.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace sim
