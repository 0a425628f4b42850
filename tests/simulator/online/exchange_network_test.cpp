// The exchange over network links, against the fake slave behind a TCP port of the test: Modbus TCP
// (MBAP framing, transaction ids) and the driver's RTU frames carried over TCP as a serial device
// server carries them. A register reaches the image, a write reaches the slave, a connection refused
// at start or dropped later shows the link failure and is made again, a late reply is discarded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "simulator/online/exchange.h"
#include "tests/simulator/online/exchange_environment.h"
#include "tests/simulator/online/fake_slave.h"
#include "tests/simulator/online/tcp_listener.h"

namespace sim {
namespace {

using namespace test;

using Framing = test::FakeSlave::Framing;

std::string ReadAll(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    std::string text;
    char line[512];
    while (file && std::fgets(line, sizeof line, file)) text += line;
    if (file) std::fclose(file);
    return text;
}

class ExchangeNetworkTest : public ::testing::TestWithParam<Framing> {
  protected:
    void TearDown() override {
        m_exchange.Stop();
        m_slave.reset();
    }
    std::string LinkName(int port) const {
        return std::string(GetParam() == Framing::ModbusTcp ? "modbus-tcp" : "tcp") +
               ":127.0.0.1:" + std::to_string(port);
    }
    // The slave behind `listener`, taking each connection as it comes.
    void Serve(const test::TcpListener& listener) {
        m_slave = std::make_unique<test::FakeSlave>(
            -1, 1, [&listener] { return listener.Accept(); }, GetParam());
    }
    void Start(int port, std::vector<PollEntry> entries,
               std::chrono::milliseconds pollPeriod = ExchangeOptions{}.pollPeriod) {
        setenv("COM1", LinkName(port).c_str(), 1);
        PollList list;
        for (const PollEntry& e : entries) AddPollEntry(list, e);
        m_exchange.InstallPollList(list);
        m_queue.SetOnline(true);
        ExchangeOptions options = Options(HMI_RUN_DIR, m_logPath);
        options.pollPeriod = pollPeriod;
        m_exchange.Start(options);
    }
    std::uint16_t Word(int index) {
        auto word = m_environment.memory.ReadWord(Area::D, index);
        return word ? word.value : 0xDEAD;
    }

    // One file per link: CTest runs the two at once.
    std::string m_logPath = ::testing::TempDir() + "/hmisim-network-" +
                            (GetParam() == Framing::ModbusTcp ? "modbus-tcp" : "tcp") + ".log";
    FakeEnvironment m_environment;
    ExchangeLock m_lock;
    WriteQueue m_queue{m_lock};
    ExchangeThread m_exchange{m_environment, m_queue};
    std::unique_ptr<test::FakeSlave> m_slave;
};

TEST_P(ExchangeNetworkTest, ReadsWritesAndComesBackAfterTheConnectionIsLost) {
    // Nothing listens yet: the connection is refused, named, and tried again every second.
    const int port = test::ClosedPort();
    Start(port, {Entry("4x", 10), Entry("4x", 11), Entry("0x", 0)});
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_environment.statusShown; }));
    ASSERT_EQ(m_environment.messages.size(), 1u);
    EXPECT_NE(m_environment.messages[0].find(LinkName(port) + " (from COM1): Connection refused"),
              std::string::npos)
        << m_environment.messages[0];

    test::TcpListener listener(port);
    ASSERT_TRUE(listener.Ok());
    Serve(listener);
    m_slave->SetHolding(10, 1234);
    m_slave->SetHolding(11, 5678);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(10) == 1234 && Word(11) == 5678; }));
    EXPECT_TRUE(m_environment.PumpUntil([&] { return !m_environment.statusShown; }));

    m_queue.Append(Write("0x", 5, {1}));
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Coil(5); }));

    // The slave drops the connection: the link failure shows, the exchange connects again.
    const long reopens = m_exchange.GetCounters().portReopens;
    m_slave->Drop();
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_environment.statusShown; }));
    m_slave->SetHolding(10, 4321);
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(10) == 4321 && !m_environment.statusShown; }));
    EXPECT_GT(m_exchange.GetCounters().portReopens, reopens);
    EXPECT_EQ(m_exchange.GetCounters().badReplies, 0);
    m_exchange.Stop();

    const std::string log = ReadAll(m_logPath);
    if (GetParam() == Framing::ModbusTcp) {
        EXPECT_NE(log.find(" TX 000100000006010300"), std::string::npos) << log;
        EXPECT_NE(log.find("tid=1 unit=1 fc=03 addr=10 count=2"), std::string::npos) << log;
        EXPECT_NE(log.find("unit=1 fc=05 addr=5 value=65280"), std::string::npos) << log;
    } else {
        EXPECT_NE(log.find(" TX 0103000A0002"), std::string::npos) << log;
        EXPECT_NE(log.find("station=1 fc=03 addr=10 count=2"), std::string::npos) << log;
    }
}

TEST_P(ExchangeNetworkTest, PassesKeepThePollPeriodAndAWriteDoesNotWaitForIt) {
    // One pass a minute: the first pass reads, the next would come long after the test. A write and a
    // one-off read start a pass at once.
    test::TcpListener listener;
    ASSERT_TRUE(listener.Ok());
    Serve(listener);
    m_slave->SetHolding(10, 7);
    m_slave->SetHolding(20, 9);
    Start(listener.Port(), {Entry("4x", 10)}, std::chrono::minutes(1));
    ASSERT_TRUE(m_environment.PumpUntil([&] { return Word(10) == 7; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(m_slave->Requests(), 1) << "no pass before the period is over";
    m_queue.Append(Write("4x", 11, {5, 0}));
    ASSERT_TRUE(m_environment.PumpUntil([&] { return m_slave->Holding(11) == 5; }));
    ReplyStore store;
    ASSERT_NE(m_queue.Reader(), nullptr);
    EXPECT_TRUE(m_queue.Reader()->ReadNow("4x", 20, 1, 1, 10s, store));
    EXPECT_EQ(store.bytes, (std::vector<std::uint8_t>{9, 0}));
    m_exchange.Stop();
    m_slave.reset();  // before the listener it takes connections from
}

INSTANTIATE_TEST_SUITE_P(Links, ExchangeNetworkTest, ::testing::Values(Framing::ModbusTcp, Framing::Rtu),
                         [](const auto& info) {
                             return info.param == Framing::ModbusTcp ? "ModbusTcp" : "RtuOverTcp";
                         });

TEST(ExchangeModbusTcp, AReplyWithAnotherTransactionIdIsDiscarded) {
    test::TcpListener listener;
    ASSERT_TRUE(listener.Ok());
    test::FakeSlave slave(
        -1, 1, [&listener] { return listener.Accept(); }, test::FakeSlave::Framing::ModbusTcp);
    slave.SetHolding(3, 300);
    // Each answer comes after a stale one of the transaction before, whose value is spoiled.
    slave.SetMode(test::FakeSlave::Mode::StaleTransaction);
    setenv("COM1", ("modbus-tcp:127.0.0.1:" + std::to_string(listener.Port())).c_str(), 1);
    FakeEnvironment environment;
    ExchangeLock lock;
    WriteQueue queue(lock);
    ExchangeThread exchange{environment, queue};
    PollList list;
    AddPollEntry(list, Entry("4x", 3));
    exchange.InstallPollList(list);
    exchange.Start(Options(HMI_RUN_DIR));
    ASSERT_TRUE(environment.PumpUntil([&] { return exchange.GetCounters().readsDecoded >= 20; }));
    exchange.Stop();
    EXPECT_EQ(environment.memory.ReadWord(Area::D, 3).value, 300);
    EXPECT_GE(exchange.GetCounters().discarded, 20);
    EXPECT_EQ(exchange.GetCounters().badReplies, 0);
    EXPECT_EQ(exchange.GetCounters().linkFailures, 0);
}

TEST(ExchangeModbusTcp, OnlyAModbusPlcTakesAModbusTcpLink) {
    setenv("COM1", "modbus-tcp:127.0.0.1:502", 1);
    FakeEnvironment environment;
    ExchangeLock lock;
    WriteQueue queue(lock);
    ExchangeThread exchange{environment, queue};
    ExchangeOptions options = Options(HMI_BINARY_DIR "/tests/drivers/two_turn");
    options.link.protocol = 4;  // another family's frames
    exchange.Start(options);
    ASSERT_TRUE(environment.PumpUntil([&] { return exchange.Finished(); }));
    ASSERT_EQ(environment.messages.size(), 1u);
    EXPECT_NE(environment.messages[0].find("serves Modbus PLCs only"), std::string::npos)
        << environment.messages[0];
}

}  // namespace
}  // namespace sim
