// Network link names and the Modbus TCP framing of the driver's RTU frames.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "simulator/online/comm_log.h"
#include "simulator/online/link_address.h"
#include "simulator/online/modbus_tcp_framing.h"

namespace sim {
namespace {

// Each case gives a link name, whether it parses, and the expected kind, host and port; a
// bracketed host such as [::1] comes back without its brackets, and a missing port, an empty host,
// an empty port or an unclosed bracket makes the name invalid.
TEST(LinkAddress, NamesASerialDeviceOrANetworkLink) {
    struct Case {
        const char* name;
        bool valid;
        LinkKind kind;
        const char* host;
        const char* port;
    } cases[] = {
        {"/dev/ttyUSB0", true, LinkKind::Serial, "", ""},
        {"tcp:192.168.1.50:4001", true, LinkKind::Tcp, "192.168.1.50", "4001"},
        {"modbus-tcp:plc1.local:502", true, LinkKind::ModbusTcp, "plc1.local", "502"},
        {"modbus-tcp:[::1]:5020", true, LinkKind::ModbusTcp, "::1", "5020"},
        {"tcp:plc", false, LinkKind::Tcp, "", ""},
        {"tcp::502", false, LinkKind::Tcp, "", ""},
        {"modbus-tcp:plc:", false, LinkKind::ModbusTcp, "", ""},
        {"tcp:[::1:502", false, LinkKind::Tcp, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto address = ParseLinkAddress(c.name);
        // ASSERT rather than EXPECT, so an unexpected empty result stops the case before address
        // is dereferenced below.
        ASSERT_EQ(address.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(address->kind, c.kind);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        // A name with no tcp: or modbus-tcp: prefix is a serial link: the whole name is the
        // device, and host and port stay empty.
        if (c.kind == LinkKind::Serial) {
            EXPECT_EQ(address->device, c.name);
        }
    }
}

using Bytes = std::vector<std::uint8_t>;

TEST(ModbusTcpFraming, ARequestGoesOutWithItsHeaderAndTheReplyComesBackAsTheDriversFrame) {
    ModbusTcpFraming framing;
    // Read 10 holding registers from 100 at station 17 (the CRC is not looked at on the way out).
    const Bytes rtu = {0x11, 0x03, 0x00, 0x64, 0x00, 0x0A, 0x87, 0x41};
    // The 8-byte RTU frame becomes a 6-byte header (transaction 1, protocol 0, length 6 = unit id
    // plus 5 PDU bytes) followed by station and PDU, with the 2 CRC bytes left off: 12 bytes in
    // all.
    EXPECT_EQ(framing.Wrap(rtu.data(), static_cast<int>(rtu.size())),
              (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x11, 0x03, 0x00, 0x64, 0x00, 0x0A}));
    // Byte 1 is the low byte of the transaction id, so each Wrap takes the next number.
    EXPECT_EQ(framing.Wrap(rtu.data(), static_cast<int>(rtu.size()))[1], 2) << "the next transaction";

    // The reply to transaction 1 (given up) and to 2, the second cut in two pieces.
    const Bytes late = {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x11, 0x03, 0x02, 0x99, 0x99};
    // Length 5 counts the unit id, function, byte count and the two data bytes 0x12 0x34.
    const Bytes right = {0x00, 0x02, 0x00, 0x00, 0x00, 0x05, 0x11, 0x03, 0x02, 0x12, 0x34};
    std::vector<Bytes> replies, discarded;
    std::vector<int> transactions;
    // The second argument is ignored here; only the rebuilt frame is checked.
    auto reply = [&](const Bytes& frame, const Bytes&) { replies.push_back(frame); };
    // Replies whose transaction is not the latest request come here with that transaction number
    // instead of going to reply.
    auto drop = [&](const Bytes& adu, int transaction) {
        discarded.push_back(adu);
        transactions.push_back(transaction);
    };
    // The stream holds the whole late reply and only the first 4 bytes of the right one, which is
    // less than its header.
    Bytes stream = late;
    stream.insert(stream.end(), right.begin(), right.begin() + 4);
    EXPECT_EQ(framing.Feed(stream.data(), static_cast<int>(stream.size()), reply, drop),
              ModbusTcpFraming::Fed::Ok);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(transactions, std::vector<int>{1});
    // The incomplete header is kept for the next Feed rather than dropped.
    EXPECT_EQ(framing.Pending().size(), 4u);
    EXPECT_EQ(framing.Feed(right.data() + 4, static_cast<int>(right.size()) - 4, reply, drop),
              ModbusTcpFraming::Fed::Ok);
    ASSERT_EQ(replies.size(), 1u);
    // Station, PDU and the CRC the driver checks.
    const Bytes& frame = replies[0];
    // 7 bytes: station, the 4 PDU bytes and a 2-byte CRC; the MBAP header is gone.
    ASSERT_EQ(frame.size(), 7u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5), (Bytes{0x11, 0x03, 0x02, 0x12, 0x34}));
    // Modbus CRC-16 over the 5 bytes: start at 0xFFFF, shift right and XOR 0xA001 on each set low
    // bit.
    std::uint16_t crc = 0xFFFF;
    for (int i = 0; i < 5; ++i) {
        crc ^= frame[static_cast<std::size_t>(i)];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    // The CRC is appended low byte first.
    EXPECT_EQ(frame[5], crc & 0xFF);
    EXPECT_EQ(frame[6], crc >> 8);
    EXPECT_TRUE(framing.Pending().empty());
}

// A protocol id other than 0, a length of 256, or a length of 1 (a unit id with no function code)
// each make Feed give up with NotModbusTcp.
TEST(ModbusTcpFraming, AStreamThatIsNotModbusTcpCannotBeFollowed) {
    const Bytes cases[] = {
        {0x00, 0x01, 0x00, 0x07, 0x00, 0x05, 0x11, 0x03},  // protocol id 7
        {0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x11, 0x03},  // length 256
        {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x11, 0x03},  // length 1: a unit id and no function
    };
    for (const Bytes& stream : cases) {
        ModbusTcpFraming framing;
        // The CRC bytes are zero because Wrap does not read them.
        const Bytes rtu = {0x11, 0x03, 0x00, 0x00, 0x00, 0x01, 0, 0};
        // Wrapping one request first gives each case an outstanding transaction that the bad
        // stream could otherwise answer.
        framing.Wrap(rtu.data(), static_cast<int>(rtu.size()));
        int replies = 0;
        EXPECT_EQ(framing.Feed(
                      stream.data(), static_cast<int>(stream.size()),
                      [&](const Bytes&, const Bytes&) { ++replies; }, nullptr),
                  ModbusTcpFraming::Fed::NotModbusTcp);
        EXPECT_EQ(replies, 0);
        // Once the stream is judged not to be Modbus TCP, its buffered bytes are discarded.
        EXPECT_TRUE(framing.Pending().empty());
    }
}

// The bool says whether the frame is a request: requests show the start address and count, replies
// the byte count, and a function code with 0x80 set shows the exception code, e.g. 0x83 with 0x02
// gives exception=2.
TEST(CommLogFrames, ModbusTcpFramesAreDescribedWithTheirHeader) {
    const Bytes request = {0x00, 0x07, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x0A, 0x00, 0x03};
    EXPECT_EQ(DescribeModbusTcpFrame(request.data(), static_cast<int>(request.size()), true),
              "tid=7 unit=1 fc=03 addr=10 count=3");
    const Bytes reply = {0x00, 0x07, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x04, 0xD2};
    EXPECT_EQ(DescribeModbusTcpFrame(reply.data(), static_cast<int>(reply.size()), false),
              "tid=7 unit=1 fc=03 bytes=2");
    const Bytes refused = {0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x01, 0x83, 0x02};
    EXPECT_EQ(DescribeModbusTcpFrame(refused.data(), static_cast<int>(refused.size()), false),
              "tid=8 unit=1 fc=83 exception=2");
    const Bytes rtu = {0x01, 0x03, 0x00, 0x0A, 0x00, 0x03, 0x00, 0x00};
    EXPECT_EQ(DescribeModbusFrame(rtu.data(), static_cast<int>(rtu.size()), true),
              "station=1 fc=03 addr=10 count=3");
}

// With a 1000-byte limit, 200 lines are enough to fill the file and move it to the .1 name,
// leaving the newest lines in a fresh file.
TEST(CommLogFrames, AFullLogIsRotatedSoALongRunKeepsItsLatestLinesInTwiceTheLimit) {
    const std::string path = ::testing::TempDir() + "/hmisim-rotated.log";
    // An old .1 file left by an earlier run could otherwise pass the size checks without any
    // rotation.
    std::remove((path + ".1").c_str());
    CommLog log;
    ASSERT_TRUE(log.Open(path, CommLog::Decoding::None));
    log.SetLimit(1000);
    for (int k = 0; k < 200; ++k) log.Dropped("line " + std::to_string(k));
    // The error_code overload returns the largest uintmax_t for a missing file, so a file that was
    // never written fails the EXPECT_LT checks.
    auto size = [](const std::string& file) {
        std::error_code error;
        return std::filesystem::file_size(file, error);
    };
    EXPECT_LT(size(path), 1000u);
    EXPECT_GE(size(path + ".1"), 1000u);
    EXPECT_LT(size(path + ".1"), 1100u) << "one line past the limit at most";
    std::ifstream last(path);
    std::string text((std::istreambuf_iterator<char>(last)), std::istreambuf_iterator<char>());
    // The newest line must be in the current file, not in the rotated one.
    EXPECT_NE(text.find("line 199\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace sim
