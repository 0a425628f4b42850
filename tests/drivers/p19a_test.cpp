// The Modbus RTU master driver: the frames it builds, and replies refused before any byte is used.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/include/plc_driver.h"
#include "drivers/p19a/protocol.h"

namespace {

// Hexadecimal text to bytes; spaces only group the digits for the reader.
std::vector<uint8_t> Bytes(std::string hex) {
    // Spaces are removed first, so the buffer is sized from the digits alone: hex.size() / 2 + 1
    // bytes, for example 5 bytes for "01030000000A". An odd count of digits never yields a byte
    // count, because p19a_hex_to_bytes refuses it.
    std::erase(hex, ' ');
    std::vector<uint8_t> out(hex.size() / 2 + 1);
    int n = p19a_hex_to_bytes(hex.c_str(), out.data(), out.size());
    EXPECT_GE(n, 0) << hex;
    // A refused string gives -1. It becomes an empty vector rather than a negative size, and the
    // EXPECT above has already failed the test.
    out.resize(n < 0 ? 0 : n);
    return out;
}

std::string Hex(const uint8_t* bytes, int length) {
    std::string text;
    char two[3];
    for (int i = 0; i < length; ++i) {
        // Each byte becomes two uppercase digits, so 0x0A gives "0A". Frames therefore compare
        // with the uppercase hex the cases are written in.
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        text += two;
    }
    return text;
}

// A frame body with its CRC appended.
std::vector<uint8_t> WithCrc(const std::string& bodyHex) {
    std::vector<uint8_t> frame = Bytes(bodyHex);
    // The CRC is appended low byte first, as on the wire: a CRC of 0xCDC5 pushes C5 and then CD.
    uint16_t crc = p19a_crc16(frame.data(), frame.size());
    frame.push_back(crc & 0xFF);
    frame.push_back(crc >> 8);
    return frame;
}

TEST(P19aCrc, MatchesPublishedFrames) {
    // Read 10 holding registers from 0 at slave 1: the CRC bytes are C5 CD on the wire.
    auto frame = Bytes("01030000000A");
    // The value 0xCDC5 is the two wire bytes C5 CD read back with the first byte as the low half.
    EXPECT_EQ(p19a_crc16(frame.data(), frame.size()), 0xCDC5);
    frame = Bytes("1103006B0003");  // Application Protocol's example request, CRC 76 87
    EXPECT_EQ(p19a_crc16(frame.data(), frame.size()), 0x8776);
}

TEST(P19aHex, RefusesWhatIsNotWholeHexBytes) {
    uint8_t out[4];
    // Digits are read without regard to case ("0b" is accepted), and the result is the number of
    // bytes written.
    EXPECT_EQ(p19a_hex_to_bytes("0A0b", out, sizeof out), 2);
    // An odd digit count, a non-hex digit and more bytes than the capacity each give -1. Empty
    // text is 0 bytes, not an error.
    EXPECT_EQ(p19a_hex_to_bytes("0A0", out, sizeof out), -1);
    EXPECT_EQ(p19a_hex_to_bytes("0G", out, sizeof out), -1);
    EXPECT_EQ(p19a_hex_to_bytes("0011223344", out, sizeof out), -1) << "more than the capacity";
    EXPECT_EQ(p19a_hex_to_bytes("", out, sizeof out), 0);
}

// The address field is in and out. movedAddress is what p19a_build_read leaves in it: the first
// address of the block it actually asked for.
struct ReadCase {
    const char* area;
    int address, station, count;
    const char* frame;  // without CRC; "" = refused
    int movedAddress;
};

TEST(P19aRead, BuildsOneRequestPerArea) {
    // Bit reads widen to whole 16-bit units. Coil 16 alone reads coils 16 to 31, and 20 inputs
    // read 0x20 = 32. Register bits map address a to register a / 16, so 4x_Bit 49 reads register
    // 3 and moves the address to 48, and 3x_Bit 31 moves it to 16.
    const ReadCase cases[] = {
        {"0x", 16, 1, 1, "01010010 0010", 16},      // a block of 16 coils
        {"1x", 0, 2, 20, "02020000 0020", 0},       // 20 inputs round up to 32
        {"3x", 5, 1, 1, "01040005 0001", 5},        // input register
        {"4x", 100, 247, 2, "F7030064 0002", 100},  // a 32-bit value: two holding registers
        {"4x_Bit", 49, 1, 1, "01030003 0001", 48},  // bit 1 of register 3: read register 3
        {"3x_Bit", 31, 1, 2, "01040001 0002", 16},  // bits 15 and 16 span registers 1 and 2
        {"4x", 65535, 1, 1, "0103FFFF 0001", 65535},
        {"4x", 65535, 1, 2, "", 65535},  // past the address space
        {"4x", 0, 0, 1, "", 0},          // broadcast station gets no reply
        {"4x", 0, 248, 1, "", 0},
        {"4x", 0, 1, 126, "", 0},  // more than one PDU
        {"4x", -1, 1, 1, "", -1},
        {"4x", 0, 1, 0, "", 0},
        {"D", 0, 1, 1, "", 0},  // not a Modbus area
        {"4X", 0, 1, 1, "", 0},
    };
    for (const ReadCase& c : cases) {
        p19a_pending pending{};
        uint8_t out[P19A_MAX_FRAME];
        // The case's address is copied because the builder may rewrite it.
        int address = c.address;
        int length = p19a_build_read(&pending, c.area, &address, c.station, c.count, out);
        std::string expected = c.frame;
        std::erase(expected, ' ');
        SCOPED_TRACE(std::string(c.area) + " " + std::to_string(c.address) + " count " +
                     std::to_string(c.count));
        // A refused request writes no bytes and leaves pending.valid false, so no later reply can
        // be matched to it.
        if (expected.empty()) {
            EXPECT_EQ(length, 0);
            EXPECT_FALSE(pending.valid);
            continue;
        }
        // The expected frame gets the same CRC, and the whole frame is compared as hex so that a
        // mismatch shows readably.
        auto frame = WithCrc(expected);
        EXPECT_EQ(Hex(out, length), Hex(frame.data(), frame.size()));
        EXPECT_EQ(address, c.movedAddress);
    }
}

// A pending read of two holding registers from 100 at station 1, and the replies to it.
class P19aReply : public ::testing::Test {
  protected:
    // The request records station 1, function 03, register 100 and count 2 in m_pending. The
    // values are filled with 0xEE as a sentinel, so any byte a refused decode writes shows up in
    // Untouched.
    void SetUp() override {
        int address = 100;
        ASSERT_GT(p19a_build_read(&m_pending, "4x", &address, 1, 2, m_request), 0);
        m_values.fill(0xEE);
    }
    // Decode always passes the same area, address and count as the request;
    // RefusesAReplyForAnotherRegister varies them.
    int Decode(const std::vector<uint8_t>& frame) {
        return p19a_decode_read(&m_pending, "4x", 100, 2, frame.data(), frame.size(), m_values.data(),
                                m_values.size());
    }
    bool Untouched() const {
        for (uint8_t b : m_values)
            if (b != 0xEE) return false;
        return true;
    }
    p19a_pending m_pending{};
    uint8_t m_request[P19A_MAX_FRAME];
    std::array<uint8_t, 8> m_values;
};

TEST_F(P19aReply, GoodReplyComesLowByteFirst) {
    // Registers 0x1234 and 0xABCD come big-endian on the wire and are stored low byte first, 34 12
    // CD AB. The return value is the 4 bytes copied.
    EXPECT_EQ(Decode(WithCrc("010304 1234 ABCD")), 4);
    EXPECT_EQ(Hex(m_values.data(), 4), "3412CDAB");
}

// Each case must return 0 and leave every sentinel byte, so all checks come before any copy. "Byte
// count short" claims 2 of the 4 bytes requested, and FF claims 255 bytes where only 4 follow.
TEST_F(P19aReply, RefusesEveryWrongReplyBeforeCopying) {
    auto badCrc = WithCrc("0103041234ABCD");
    // Flipping one bit of the last CRC byte keeps the length right but spoils the check.
    badCrc.back() ^= 1;
    auto truncated = WithCrc("0103041234ABCD");
    truncated.pop_back();
    auto trailing = WithCrc("0103041234ABCD");
    // One extra byte makes the frame longer than 3 header bytes + 4 data bytes + 2 CRC bytes.
    trailing.push_back(0);
    const struct {
        const char* name;
        std::vector<uint8_t> frame;
    } cases[] = {
        {"bad CRC", badCrc},
        {"truncated", truncated},
        {"a byte after the CRC", trailing},
        {"other station", WithCrc("0203041234ABCD")},
        {"other function", WithCrc("0104041234ABCD")},
        {"exception 2", WithCrc("018302")},
        {"byte count short of the request", WithCrc("0103021234")},
        {"byte count claims more than is there", WithCrc("0103FF1234ABCD")},
        {"byte count claims more than the value buffer", WithCrc("0103081234ABCD1234ABCD12")},
        {"empty", {}},
        {"garbage", Bytes("FFFF")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.frame), 0) << c.name;
        EXPECT_TRUE(Untouched()) << c.name;
    }
}

// This reply is good for the pending request. Asking with register 101 or area 3x must still
// refuse it, and a zeroed pending, with no request recorded, refuses everything.
TEST_F(P19aReply, RefusesAReplyForAnotherRegister) {
    auto good = WithCrc("0103041234ABCD");
    EXPECT_EQ(p19a_decode_read(&m_pending, "4x", 101, 2, good.data(), good.size(), m_values.data(),
                               m_values.size()),
              0);
    EXPECT_EQ(p19a_decode_read(&m_pending, "3x", 100, 2, good.data(), good.size(), m_values.data(),
                               m_values.size()),
              0);
    p19a_pending none{};
    EXPECT_EQ(
        p19a_decode_read(&none, "4x", 100, 2, good.data(), good.size(), m_values.data(), m_values.size()), 0);
    EXPECT_TRUE(Untouched());
}

// A single coil at 32 reads a block of 16. The reply's data bytes are stored as they come, one bit
// per coil starting from the low bit: 0x05 sets coils 32 and 34, and 0x80 is bit 7 of the second
// byte, coil 32 + 8 + 7 = 47.
TEST(P19aRead, CoilBlockAndRegisterBitsKeepTheStoreLayout) {
    p19a_pending pending{};
    uint8_t out[P19A_MAX_FRAME], values[8] = {};
    int address = 32;
    ASSERT_GT(p19a_build_read(&pending, "0x", &address, 3, 1, out), 0);
    auto reply = WithCrc("0301 02 05 80");  // coils 32 and 34 on, coil 47 on
    ASSERT_EQ(p19a_decode_read(&pending, "0x", 32, 1, reply.data(), reply.size(), values, sizeof values), 2);
    EXPECT_EQ(values[0], 0x05);
    EXPECT_EQ(values[1], 0x80);

    // Address 49 is moved to 48, and the decode is given the moved address. Register 3 = 0x0002 is
    // stored low byte first, so values[0] = 0x02 holds bit 1 for address 49.
    address = 49;
    ASSERT_GT(p19a_build_read(&pending, "4x_Bit", &address, 1, 1, out), 0);
    reply = WithCrc("010302 0002");  // register 3 = 2: bit 1 on
    ASSERT_EQ(
        p19a_decode_read(&pending, "4x_Bit", address, 1, reply.data(), reply.size(), values, sizeof values),
        2);
    EXPECT_EQ(values[0], 0x02) << "bit 1 of the register lands at address 48 + 1";
}

// 125 registers, or 2000 bits packed 8 to a byte, each make 250 data bytes; 2000 register bits are
// 125 registers. The reply is 3 header bytes + 250 + 2 CRC bytes = 255.
TEST(P19aRead, TheLargestBlocksFitOneFrameAndTheReplyText) {
    // 125 registers and 2000 bits: the most one request reads, each a reply of 255 bytes, the longest
    // RTU frame, whose hexadecimal text the exchange holds whole.
    struct Case {
        const char* area;
        int count;
        const char* function;
        int dataBytes;
    } cases[] = {{"4x", 125, "03", 250}, {"0x", 2000, "01", 250}, {"4x_Bit", 2000, "03", 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        p19a_pending pending{};
        uint8_t out[P19A_MAX_FRAME];
        int address = 0;
        // A read request is always 8 bytes: station, function, address (2), quantity (2) and CRC
        // (2).
        ASSERT_EQ(p19a_build_read(&pending, c.area, &address, 1, c.count, out), 8);
        // FA is the byte count 250. The data alternates A5 and 5A so that a byte-order slip would
        // change the decoded values.
        std::string body = std::string("01") + c.function + "FA";
        for (int i = 0; i < c.dataBytes; ++i) body += i % 2 ? "5A" : "A5";
        const auto reply = WithCrc(body);
        ASSERT_EQ(reply.size(), 255u);
        EXPECT_EQ(p19a_reply_state(&pending, reply.data(), reply.size(), nullptr), P19A_REPLY_WHOLE);
        uint8_t values[PLC_DRIVER_VALUE_BYTES];
        EXPECT_EQ(p19a_decode_read(&pending, c.area, address, c.count, reply.data(), reply.size(), values,
                                   sizeof values),
                  c.dataBytes);
        // The reply as hex text is 2 * 255 = 510 characters.
        EXPECT_LE(2 * reply.size(), 1024u) << "the exchange's reply text limit";
        address = 0;
        // The address is reset because the build above moved it. One item past either limit gives
        // length 0.
        EXPECT_EQ(p19a_build_read(&pending, c.area, &address, 1, c.count + 1, out), 0)
            << "one more is refused";
    }
}

// The data is laid out as the store keeps it: one byte per bit for bit areas, and two bytes per
// register, low byte first.
struct WriteCase {
    const char* area;
    int address, station, count;
    std::vector<uint8_t> data;
    const char* frame;  // without CRC; "" = refused
};

TEST(P19aWrite, BuildsOneRequestPerAreaAndCount) {
    // A single coil uses FC05 with FF00 for on and 0000 for off. Ten coils use FC0F with bits
    // packed from the low bit, so coils 0 and 2 give 05 and coil 9 gives 02. One register uses
    // FC06 and more use FC10, both with bytes 34 12 sent as 1234. A register bit uses FC16: 49 is
    // register 3 bit 1, the AND mask FFFD clears that bit and the OR mask 0002 or 0000 sets its
    // new value. 124 registers is over the FC10 limit.
    const WriteCase cases[] = {
        {"0x", 7, 1, 1, {1}, "01050007 FF00"},
        {"0x", 7, 1, 1, {0}, "01050007 0000"},
        {"0x", 0, 1, 10, {1, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "010F0000 000A 02 0502"},
        {"4x", 3, 2, 1, {0x34, 0x12}, "02060003 1234"},
        {"4x", 3, 2, 2, {0x34, 0x12, 0xCD, 0xAB}, "02100003 0002 04 1234ABCD"},
        {"4x_Bit", 49, 1, 1, {1}, "01160003 FFFD 0002"},
        {"4x_Bit", 49, 1, 1, {0}, "01160003 FFFD 0000"},
        {"4x_Bit", 49, 1, 2, {1, 1}, ""},
        {"1x", 0, 1, 1, {1}, ""},  // read-only areas
        {"3x", 0, 1, 1, {1, 0}, ""},
        {"3x_Bit", 0, 1, 1, {1}, ""},
        {"4x", 0, 0, 1, {1, 0}, ""},
        {"4x", 0, 1, 124, std::vector<uint8_t>(248), ""},  // more than FC16 carries
        {"4x", 65535, 1, 2, {0, 0, 0, 0}, ""},
    };
    for (const WriteCase& c : cases) {
        p19a_pending pending{};
        uint8_t out[P19A_MAX_FRAME];
        int length = p19a_build_write(&pending, c.area, c.address, c.station, c.count, c.data.data(), out);
        std::string expected = c.frame;
        std::erase(expected, ' ');
        SCOPED_TRACE(std::string(c.area) + " " + std::to_string(c.address) + " count " +
                     std::to_string(c.count));
        if (expected.empty()) {
            EXPECT_EQ(length, 0);
            continue;
        }
        auto frame = WithCrc(expected);
        EXPECT_EQ(Hex(out, length), Hex(frame.data(), frame.size()));
        // Every accepted frame must also fit the exchange's request buffer.
        EXPECT_LE(length, PLC_DRIVER_REQUEST_BYTES);
    }
}

TEST(P19aWrite, TheLongestRegisterWriteFitsTheRequestBuffer) {
    p19a_pending pending{};
    uint8_t out[P19A_MAX_FRAME];
    std::vector<uint8_t> data(2 * P19A_MAX_WRITE_REGISTERS, 0x11);
    int length = p19a_build_write(&pending, "4x", 0, 1, P19A_MAX_WRITE_REGISTERS, data.data(), out);
    // The length is 7 header bytes (station, function, address 2, count 2, byte count) + 2 per
    // register + 2 CRC bytes.
    EXPECT_EQ(length, 7 + 2 * P19A_MAX_WRITE_REGISTERS + 2);
    EXPECT_LE(length, PLC_DRIVER_REQUEST_BYTES);
}

// state is the expected p19a_reply_state result. exception is the code it reports, 0 unless the
// reply is an exception.
struct StateCase {
    const char* name;
    std::vector<uint8_t> reply;
    int state, exception;
};

// The expected length comes from the pending request: two registers need 3 + 4 + 2 = 9 bytes, and
// an exception needs 5. spoiled[4] is the last CRC byte; a bad exception is reported WHOLE with
// code 0, not as an exception. Two leading bytes that cannot belong to this request also count as
// WHOLE, which leaves the refusal to the decode.
TEST(P19aReplyState, WholeWhenTheLengthTheRequestAsksHasCome) {
    p19a_pending pending{};
    uint8_t out[P19A_MAX_FRAME];
    int address = 10;
    ASSERT_GT(p19a_build_read(&pending, "4x", &address, 1, 2, out), 0);
    auto good = WithCrc("010304 1234 ABCD");
    auto exception = WithCrc("018302");
    auto spoiled = exception;
    spoiled[4] ^= 0xFF;
    const StateCase cases[] = {
        {"nothing yet", {}, P19A_REPLY_INCOMPLETE, 0},
        {"station only", {0x01}, P19A_REPLY_INCOMPLETE, 0},
        {"half the reply", {good.begin(), good.begin() + 5}, P19A_REPLY_INCOMPLETE, 0},
        {"all but the last CRC byte", {good.begin(), good.end() - 1}, P19A_REPLY_INCOMPLETE, 0},
        {"the whole reply", good, P19A_REPLY_WHOLE, 0},
        {"an exception still coming", {exception.begin(), exception.begin() + 3}, P19A_REPLY_INCOMPLETE, 0},
        {"a whole exception", exception, P19A_REPLY_EXCEPTION, 2},
        {"an exception with a bad CRC", spoiled, P19A_REPLY_WHOLE, 0},
        {"another station: never this reply", {0x02, 0x03}, P19A_REPLY_WHOLE, 0},
        {"another function", {0x01, 0x04}, P19A_REPLY_WHOLE, 0},
    };
    for (const StateCase& c : cases) {
        // The code is reset for each case, so a code left from an earlier case cannot pass.
        int code = 0;
        EXPECT_EQ(p19a_reply_state(&pending, c.reply.data(), c.reply.size(), &code), c.state) << c.name;
        EXPECT_EQ(code, c.exception) << c.name;
    }
    // A write's reply is the echo of the request (8 bytes), or 8 bytes for FC16.
    const uint8_t one[] = {0x34, 0x12};
    // Building a write into the same pending replaces the read it held. The FC06 reply is an
    // 8-byte echo, whole only once all 8 bytes have come.
    int length = p19a_build_write(&pending, "4x", 3, 1, 1, one, out);
    EXPECT_EQ(p19a_reply_state(&pending, out, static_cast<size_t>(length - 1), nullptr),
              P19A_REPLY_INCOMPLETE);
    EXPECT_EQ(p19a_reply_state(&pending, out, static_cast<size_t>(length), nullptr), P19A_REPLY_WHOLE);
}

// FC06 is acknowledged only by the exact echo: a value of 1235 instead of 1234, a short frame or
// exception 86 02 are refused. FC10 is acknowledged by station, function, address and count (01 10
// 0003 0002) without the data, so a count of 1 is refused.
TEST(P19aWrite, AcknowledgesOnlyTheEchoOfTheRequest) {
    p19a_pending single{}, many{};
    uint8_t out[P19A_MAX_FRAME];
    const uint8_t one[] = {0x34, 0x12}, two[] = {1, 0, 2, 0};
    int length = p19a_build_write(&single, "4x", 3, 1, 1, one, out);
    std::vector<uint8_t> echo(out, out + length);
    EXPECT_TRUE(p19a_check_write(&single, echo.data(), echo.size()));
    EXPECT_FALSE(p19a_check_write(&single, echo.data(), echo.size() - 1));
    auto otherValue = WithCrc("010600031235");
    EXPECT_FALSE(p19a_check_write(&single, otherValue.data(), otherValue.size()));
    auto exception = WithCrc("018602");
    EXPECT_FALSE(p19a_check_write(&single, exception.data(), exception.size()));

    ASSERT_GT(p19a_build_write(&many, "4x", 3, 1, 2, two, out), 0);
    auto ack = WithCrc("011000030002");
    EXPECT_TRUE(p19a_check_write(&many, ack.data(), ack.size()));
    auto wrongCount = WithCrc("011000030001");
    EXPECT_FALSE(p19a_check_write(&many, wrongCount.data(), wrongCount.size()));
    p19a_pending none{};
    EXPECT_FALSE(p19a_check_write(&none, ack.data(), ack.size()));
}

// The shared library in the run folder, as the exchange binds it.
TEST(P19aLibrary, ExportsTheEntryPointsOnly) {
    // RTLD_NOW resolves every symbol at open, so an unresolved import fails here rather than at
    // the first call.
    void* library = dlopen(HMI_RUN_DIR "/plcdrv/p19a.dll", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto read = reinterpret_cast<PlcReadRequestFn>(dlsym(library, PLC_DRIVER_READ_REQUEST));
    auto decode = reinterpret_cast<PlcReadReplyFn>(dlsym(library, PLC_DRIVER_READ_REPLY));
    EXPECT_NE(dlsym(library, PLC_DRIVER_WRITE_REQUEST), nullptr);
    EXPECT_NE(dlsym(library, PLC_DRIVER_WRITE_REPLY), nullptr);
    // The helpers stay hidden: only the entry points are exported.
    EXPECT_EQ(dlsym(library, "p19a_crc16"), nullptr);
    ASSERT_TRUE(read && decode);

    unsigned char request[PLC_DRIVER_REQUEST_BYTES], values[PLC_DRIVER_VALUE_BYTES] = {};
    int address = 4;
    // Through the exported entry the reply is hex text. 01 04 02 00FF puts register 4 = 0x00FF low
    // byte first, so values[0] = 0xFF, and odd-length text is refused with 0.
    ASSERT_EQ(read("3x", &address, 1, 1, request), 8);
    auto reply = WithCrc("01040200FF");
    std::string text = Hex(reply.data(), reply.size());
    EXPECT_EQ(decode("3x", 4, 1, text.c_str(), values), 2);
    EXPECT_EQ(values[0], 0xFF);
    EXPECT_EQ(decode("3x", 4, 1, "01040", values), 0) << "odd hex text";

    // A station that refuses a block of coils with exception 2 gets exact reads from then on; another
    // station still gets blocks.
    auto state = reinterpret_cast<PlcReplyStateFn>(dlsym(library, PLC_DRIVER_REPLY_STATE));
    ASSERT_NE(state, nullptr);
    // Bytes 4 and 5 of the request are its quantity, high byte first.
    auto quantity = [&](int station) {
        int at = 0;
        EXPECT_EQ(read("0x", &at, station, 1, request), 8);
        return request[4] << 8 | request[5];
    };
    // Station 5 first gets a block of 16 coils. The refusal is reported only as text through the
    // state entry, so the library keeps it between calls, per station: station 5 then asks for 1
    // coil and station 6 still for 16.
    EXPECT_EQ(quantity(5), 16);
    auto refused = WithCrc("058102");
    std::string refusedText = Hex(refused.data(), refused.size());
    int code = 0;
    EXPECT_EQ(state(refusedText.c_str(), &code), PLC_REPLY_EXCEPTION);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(quantity(5), 1);
    EXPECT_EQ(quantity(6), 16);
    dlclose(library);
}

}  // namespace
