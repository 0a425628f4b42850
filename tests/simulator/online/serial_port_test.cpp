// The serial port on a pseudo-terminal: blocks handed to the owner, the reply event, sending, the
// line settings and the refusals of Open; and over a TCP connection.

#include "simulator/online/serial_port.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "tests/simulator/online/pty_pair.h"
#include "tests/simulator/online/tcp_listener.h"
#include "tests/support/wait.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// Records every port message, each RxData payload as its own block, and each error text. All of it
// sits behind one mutex, and the accessors hand back copies taken under it, so tests read a
// snapshot.
class RecordingOwner : public PortOwner {
  public:
    // Only RxData carries bytes worth keeping; other messages are recorded by kind alone, and the
    // last argument is ignored.
    void OnPortMessage(PortMessage message, const std::uint8_t* bytes, int length, unsigned) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
        if (message == PortMessage::RxData) m_blocks.emplace_back(bytes, bytes + length);
    }
    void OnPortError(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_errors.push_back(text);
    }
    std::vector<std::vector<std::uint8_t>> Blocks() const {
        std::lock_guard lock(m_mutex);
        return m_blocks;
    }
    std::vector<PortMessage> Messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }
    // Sums block sizes over one snapshot; bursts of 3 and 2 bytes give 5.
    std::size_t ByteCount() const {
        std::size_t n = 0;
        for (const auto& b : Blocks()) n += b.size();
        return n;
    }

  private:
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_blocks;
    std::vector<PortMessage> m_messages;
    std::vector<std::string> m_errors;
};

// Each test gets a fresh pseudo-terminal. SetUp points COM1 at its slave, so port number 1 opens
// it; the assertion stops the test when openpty failed.
class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_pty.Ok());
        setenv("COM1", m_pty.SlaveName().c_str(), 1);
    }
    // Opens COM1 at 9600 8N1, and starts watching only when Open succeeded.
    bool OpenAndWatch(std::uint32_t mask = kEventRxChar | kEventRxFlag) {
        return m_port.Open(&m_owner, 1, 9600, 'N', 8, 1, mask, 1024) && m_port.StartWatching();
    }
    test::PtyPair m_pty;
    RecordingOwner m_owner;
    SerialPort m_port;
};

// Twenty bytes reach the owner in blocks of 8, 8 and 4, the last ending with byte 19. A second
// zero-length wait fails because the first wait consumed the event.
TEST_F(SerialPortTest, TwentyBytesComeAsEightEightFourThenTheEvent) {
    ASSERT_TRUE(OpenAndWatch(kEventRxChar));
    std::vector<std::uint8_t> bytes(20);
    for (int i = 0; i < 20; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    m_pty.Write(bytes);
    ASSERT_TRUE(m_port.WaitForInput(10s));
    auto blocks = m_owner.Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 8u);
    EXPECT_EQ(blocks[1].size(), 8u);
    EXPECT_EQ(blocks[2].size(), 4u);
    EXPECT_EQ(blocks[2].back(), 19);
    EXPECT_FALSE(m_port.WaitForInput(0ms)) << "auto-reset: one wait takes the event";
}

TEST_F(SerialPortTest, LaterBurstsStillReachTheOwner) {
    ASSERT_TRUE(OpenAndWatch());
    m_pty.Write({1, 2, 3});
    ASSERT_TRUE(m_port.WaitForInput(10s));
    m_pty.Write({4, 5});
    ASSERT_TRUE(m_port.WaitForInput(10s));
    EXPECT_EQ(m_owner.ByteCount(), 5u);
    // With the exchange's mask every port event is a drain followed by the event-character notice,
    // which comes after the reply event has been set.
    std::vector<PortMessage> messages;
    // The RxFlag notice may land after WaitForInput returns, so this polls every millisecond for
    // up to 10 s rather than checking once.
    test::WaitFor(
        [&] {
            messages = m_owner.Messages();
            return !messages.empty() && messages.back() == PortMessage::RxFlag;
        },
        10s, test::Sleep(1ms));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), PortMessage::RxFlag);
}

TEST_F(SerialPortTest, SendReachesTheLineWhole) {
    ASSERT_TRUE(OpenAndWatch());
    const std::uint8_t request[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD};
    m_port.Send(request, sizeof request);
    EXPECT_EQ(m_pty.Read(8), std::vector<std::uint8_t>(request, request + 8));
}

// Asks for even parity, 7 data bits and 2 stop bits. Only speed and CSTOPB are checked on the
// master, since the pseudo-terminal reports 8N.
TEST_F(SerialPortTest, OpensWithTheSettingsAsked) {
    // A pseudo-terminal keeps the speed and the stop bits; it always reports 8 data bits, no parity.
    ASSERT_TRUE(m_port.Open(&m_owner, 1, 9600, 'E', 7, 2, kEventRxChar, 1024));
    termios line{};
    ASSERT_EQ(tcgetattr(m_pty.Master(), &line), 0);
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_TRUE(m_owner.Errors().empty());
}

// A missing device and a second open of a port already held both make Open return false, and
// neither calls OnPortError.
TEST_F(SerialPortTest, RefusesAMissingOrBusyPortWithoutAMessage) {
    setenv("COM2", "/dev/hmisim-no-such-port", 1);
    EXPECT_FALSE(m_port.Open(&m_owner, 2, 9600, 'N', 8, 1, kEventRxChar, 1024));
    ASSERT_TRUE(m_port.Open(&m_owner, 1, 9600, 'N', 8, 1, kEventRxChar, 1024));
    SerialPort second;
    EXPECT_FALSE(second.Open(&m_owner, 1, 9600, 'N', 8, 1, kEventRxChar, 1024)) << "in use";
    EXPECT_TRUE(m_owner.Errors().empty());
}

// 1000 baud is reported as one error naming BuildCommDCB() and the port number, yet Open still
// returns true and the port stays open.
TEST_F(SerialPortTest, AnUnknownLineSettingIsReportedAndThePortStaysOpen) {
    EXPECT_TRUE(m_port.Open(&m_owner, 1, 1000, 'N', 8, 1, kEventRxChar, 1024));
    EXPECT_TRUE(m_port.IsOpen());
    auto errors = m_owner.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BuildCommDCB()"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Port: 1"), std::string::npos) << errors[0];
}

TEST(SerialPortNetwork, AConnectionCarriesBytesAndItsEndIsAPortThatWentAway) {
    test::TcpListener listener;
    ASSERT_TRUE(listener.Ok());
    // A "tcp:" value in COMn makes the port a TCP client of the local listener.
    setenv("COM2", ("tcp:127.0.0.1:" + std::to_string(listener.Port())).c_str(), 1);
    RecordingOwner owner;
    SerialPort port;
    ASSERT_TRUE(port.Open(&owner, 2, 115200, 'N', 8, 1, kEventRxChar, 1024) && port.StartWatching());
    EXPECT_EQ(port.Kind(), LinkKind::Tcp);
    const int peer = listener.Accept(5s);
    ASSERT_GE(peer, 0);

    const std::uint8_t request[] = {1, 3, 0, 0, 0, 1, 0x84, 0x0A};
    port.Send(request, sizeof request);
    std::uint8_t got[sizeof request] = {};
    ASSERT_EQ(recv(peer, got, sizeof got, MSG_WAITALL), static_cast<ssize_t>(sizeof got));
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + sizeof got),
              std::vector<std::uint8_t>(request, request + sizeof request));
    const std::uint8_t reply[] = {1, 3, 2, 0x12, 0x34, 0xB5, 0x33};
    // ExpectReply is called before the peer sends, so the reply sets the event WaitForInput waits
    // on.
    port.ExpectReply();
    ASSERT_EQ(send(peer, reply, sizeof reply, 0), static_cast<ssize_t>(sizeof reply));
    ASSERT_TRUE(port.WaitForInput(5s));
    EXPECT_EQ(owner.ByteCount(), sizeof reply);

    // The far side closes: the port fails, and a wait for a reply asked for after that still ends at
    // once; sending then raises no SIGPIPE.
    close(peer);
    // After the peer closes, the port is polled until it reports Failed. A wait asked for
    // afterwards returns true at once, and the repeated sends must not end the process.
    ASSERT_TRUE(test::WaitFor([&] { return port.Failed(); }, 5s, test::Sleep(1ms)));
    port.ExpectReply();
    EXPECT_TRUE(port.WaitForInput(1s));
    for (int i = 0; i < 3; ++i) port.Send(request, sizeof request);
    port.Close();
    EXPECT_TRUE(owner.Errors().size() <= 1u);
}

TEST(SerialPortNetwork, ARefusedConnectionOrABadNameSaysWhy) {
    RecordingOwner owner;
    SerialPort port;
    // The "modbus-tcp:" prefix is taken as a network link too. A closed port gives the OpenError
    // "Connection refused", and a name without a port gives a text showing the tcp:HOST:PORT form.
    setenv("COM2", ("modbus-tcp:127.0.0.1:" + std::to_string(test::ClosedPort())).c_str(), 1);
    EXPECT_FALSE(port.Open(&owner, 2, 115200, 'N', 8, 1, kEventRxChar, 1024));
    EXPECT_EQ(port.OpenError(), "Connection refused");
    setenv("COM2", "tcp:plc-without-port", 1);
    EXPECT_FALSE(port.Open(&owner, 2, 115200, 'N', 8, 1, kEventRxChar, 1024));
    EXPECT_NE(port.OpenError().find("tcp:HOST:PORT"), std::string::npos) << port.OpenError();
    EXPECT_TRUE(owner.Errors().empty());
}

TEST(SerialPortNames, ComNumbersMapToDevices) {
    // With COM4 unset, port n maps to /dev/ttyS(n-1), so 4 gives /dev/ttyS3; a set variable
    // overrides that. COM4 is unset again afterwards.
    unsetenv("COM4");
    EXPECT_EQ(PortDeviceName(4), "/dev/ttyS3");
    setenv("COM4", "/dev/pts/9", 1);
    EXPECT_EQ(PortDeviceName(4), "/dev/pts/9");
    unsetenv("COM4");
}

// Interrupt wakes a waiter blocked for an hour with false. After that even Set cannot make a wait
// succeed, and Interrupted stays true.
TEST(ReplyEventTest, InterruptWakesAWaitForGood) {
    ReplyEvent event;
    std::thread waiter([&] { EXPECT_FALSE(event.Wait(std::chrono::hours(1))); });
    event.Interrupt();
    waiter.join();
    event.Set();
    EXPECT_FALSE(event.Wait(0ms));
    EXPECT_TRUE(event.Interrupted());
}

}  // namespace
}  // namespace sim
