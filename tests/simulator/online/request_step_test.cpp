// The time rules of one request step, on a simulated line in virtual time: the reply time-out bounds
// the start of the reply only, a reply is collected while its bytes keep coming and cut by a silence
// longer than the byte time-out, the next request waits for a quiet line and drops what came, and a
// reply after its time-out is listened for, dropped and never taken for the next one. Real Modbus
// frames, built and checked by the driver's own functions.

#include "simulator/online/request_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/p19a/protocol.h"
#include "tests/simulator/online/simulated_line.h"

namespace sim {
namespace {

using namespace std::chrono_literals;
using test::Due;
using test::Paced;

// Register r of the far side holds 1000 + r.
std::vector<std::uint8_t> ReplyTo(const std::vector<std::uint8_t>& request) {
    const int address = request[2] << 8 | request[3], count = request[4] << 8 | request[5];
    std::vector<std::uint8_t> reply = {request[0], request[1], static_cast<std::uint8_t>(2 * count)};
    for (int k = 0; k < count; ++k) {
        const int value = 1000 + address + k;
        reply.push_back(static_cast<std::uint8_t>(value >> 8));
        reply.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    const std::uint16_t crc = p19a_crc16(reply.data(), reply.size());
    reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    reply.push_back(static_cast<std::uint8_t>(crc >> 8));
    return reply;
}

struct Read {
    RequestStep::Result result;
    std::vector<int> values;
};

// Reads `count` holding registers from `address` of station 1 through `step`.
Read ReadRegisters(RequestStep& step, int address, int count) {
    p19a_pending pending{};
    std::uint8_t frame[P19A_MAX_FRAME];
    int from = address;
    const int length = p19a_build_read(&pending, "4x", &from, 1, count, frame);
    auto bytes = [](const std::string& reply) {
        std::vector<std::uint8_t> out(reply.size() / 2 + 1);
        const int n = p19a_hex_to_bytes(reply.c_str(), out.data(), out.size());
        out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return out;
    };
    Read read;
    read.result = step.Run(
        frame, length,
        [&](const std::string& reply, int* exception) {
            const auto b = bytes(reply);
            return p19a_reply_state(&pending, b.data(), b.size(), exception);
        },
        [&](const std::string& reply) {
            const auto b = bytes(reply);
            std::uint8_t values[400];
            const int n =
                p19a_decode_read(&pending, "4x", from, count, b.data(), b.size(), values, sizeof values);
            for (int k = 0; k + 1 < n; k += 2) read.values.push_back(values[k] | values[k + 1] << 8);
            return n > 0;
        });
    return read;
}

// Writes `count` holding registers from `address` of station 1 through `step`.
RequestStep::Result WriteRegisters(RequestStep& step, int address, int count) {
    p19a_pending pending{};
    std::uint8_t frame[P19A_MAX_FRAME];
    std::vector<std::uint8_t> data(static_cast<std::size_t>(2 * count), 0x41);
    const int length = p19a_build_write(&pending, "4x", address, 1, count, data.data(), frame);
    auto bytes = [](const std::string& reply) {
        std::vector<std::uint8_t> out(reply.size() / 2 + 1);
        const int n = p19a_hex_to_bytes(reply.c_str(), out.data(), out.size());
        out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        return out;
    };
    return step.Run(
        frame, length,
        [&](const std::string& reply, int* exception) {
            const auto b = bytes(reply);
            return p19a_reply_state(&pending, b.data(), b.size(), exception);
        },
        [&](const std::string& reply) {
            const auto b = bytes(reply);
            return p19a_check_write(&pending, b.data(), b.size()) == 1;
        });
}

// The acknowledgement of a write request (FC16): its first six bytes and the CRC.
std::vector<std::uint8_t> AckOf(const std::vector<std::uint8_t>& request) {
    std::vector<std::uint8_t> ack(request.begin(), request.begin() + 6);
    const std::uint16_t crc = p19a_crc16(ack.data(), ack.size());
    ack.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    ack.push_back(static_cast<std::uint8_t>(crc >> 8));
    return ack;
}

LineTiming Timing(int baud, std::chrono::milliseconds replyTimeout) {
    LineTiming timing;
    timing.replyTimeout = replyTimeout;
    timing.character = std::chrono::microseconds(10'000'000 / baud);  // 8N1: 10 bits a character
    return timing;
}

TEST(RequestStepTimeRules, FirstRequestThenTheNextOnTheSameLine) {
    struct Case {
        const char* name;
        int baud;
        std::chrono::milliseconds replyTimeout;
        int count;  // registers of the first read
        std::function<std::vector<Due>(const std::vector<std::uint8_t>& reply)> first;
        Outcome outcome;
        long late, dropped;
        // When the second request goes out, after the first.
        std::chrono::microseconds secondFrom, secondTo;
    };
    auto split = [](std::size_t at, std::chrono::microseconds gap) {
        return [at, gap](const std::vector<std::uint8_t>& reply) {
            std::vector<std::uint8_t> head(reply.begin(), reply.begin() + static_cast<long>(at));
            std::vector<std::uint8_t> tail(reply.begin() + static_cast<long>(at), reply.end());
            std::vector<Due> due = Paced(head, 1ms, 100us);
            for (Due& d : Paced(tail, 1ms + gap, 100us)) due.push_back(d);
            return due;
        };
    };
    const Case cases[] = {
        // 49 bytes take 408 ms at 1200 baud: longer than the time-out, which bounds their start only.
        // The next request follows 3.5 characters after the last byte.
        {"1200 baud, a 22-register reply longer than the time-out", 1200, 300ms, 22,
         [](const auto& reply) { return Paced(reply, 60ms, 8333us); }, Outcome::Answer, 0, 0, 489ms, 490ms},
        {"declared 115200 baud, a slave that trickles a byte every 8 ms", 115200, 300ms, 22,
         [](const auto& reply) { return Paced(reply, 1ms, 8ms); }, Outcome::Answer, 0, 0, 385ms, 386ms},
        {"a reply that begins just before the time-out", 9600, 100ms, 1,
         [](const auto& reply) { return Paced(reply, 99ms, 1042us); }, Outcome::Answer, 0, 0, 108ms, 110ms},
        // A USB adapter hands on what it holds every 16 ms; a burst one delivery late is still the
        // same reply (the byte time-out is 32 ms).
        {"bursts of an adapter 16 ms apart, one a delivery late", 115200, 300ms, 1, split(3, 30ms),
         Outcome::Answer, 0, 0, 31ms, 32ms},
        // Cut 32 ms after its third byte; the tail comes 45 ms after the head, into the wait for a
        // quiet line (32 ms from the cut), and is dropped: the next request goes out 32 ms after it.
        {"a gap longer than the byte time-out cuts the reply", 115200, 300ms, 1, split(3, 45ms),
         Outcome::Garbage, 0, 1, 78ms, 79ms},
        // The late answer to the first request is not taken for the second's, which waits for a quiet
        // line after it.
        {"a reply after the time-out is late and dropped", 115200, 100ms, 1,
         [](const auto& reply) { return Paced(reply, 150ms, 100us); }, Outcome::Timeout, 1, 0, 182ms, 183ms},
        {"silence: the time-out, one more of listening, then a quiet line", 115200, 100ms, 1,
         [](const auto&) { return std::vector<Due>{}; }, Outcome::Timeout, 0, 0, 232ms, 233ms},
        // Later than both time-outs: it comes into the wait for a quiet line and is dropped there.
        {"a reply later than two time-outs is dropped, not taken for the next", 115200, 100ms, 1,
         [](const auto& reply) { return Paced(reply, 205ms, 100us); }, Outcome::Timeout, 0, 1, 237ms, 238ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualClock clock;
        test::SimulatedLine line(clock, [&](int n, const std::vector<std::uint8_t>& request) {
            return n == 0 ? c.first(ReplyTo(request)) : Paced(ReplyTo(request), 1ms, 100us);
        });
        CommLog log;
        RequestStep step(line, clock, log);
        step.SetTiming(Timing(c.baud, c.replyTimeout));

        const Read first = ReadRegisters(step, 0, c.count);
        EXPECT_EQ(first.result.end, RequestStep::End::Judged);
        EXPECT_EQ(first.result.outcome, c.outcome);
        if (c.outcome == Outcome::Answer) {
            ASSERT_EQ(first.values.size(), static_cast<std::size_t>(c.count));
            for (int k = 0; k < c.count; ++k) EXPECT_EQ(first.values[static_cast<std::size_t>(k)], 1000 + k);
        }
        const Read second = ReadRegisters(step, 100, 1);
        EXPECT_EQ(second.result.outcome, Outcome::Answer);
        EXPECT_EQ(second.values, std::vector<int>{1100}) << "the second request's own reply";
        EXPECT_EQ(step.GetCounts().lateReplies, c.late);
        EXPECT_EQ(step.GetCounts().droppedBursts, c.dropped);

        ASSERT_EQ(line.SentRequests().size(), 2u);
        const auto gap = line.SentRequests()[1].at - line.SentRequests()[0].at;
        EXPECT_GE(gap, c.secondFrom);
        EXPECT_LE(gap, c.secondTo);
    }
}

TEST(RequestStepTimeRules, ANetworkLinkKeepsNoSilenceBetweenFrames) {
    test::VirtualClock clock;
    test::SimulatedLine line(clock, [](int, const std::vector<std::uint8_t>& request) {
        return Paced(ReplyTo(request), 1ms, 0us);
    });
    CommLog log;
    RequestStep step(line, clock, log);
    LineTiming timing = Timing(9600, 300ms);
    timing.frameGap = false;
    step.SetTiming(timing);
    EXPECT_EQ(ReadRegisters(step, 0, 1).result.outcome, Outcome::Answer);
    EXPECT_EQ(ReadRegisters(step, 1, 1).result.outcome, Outcome::Answer);
    ASSERT_EQ(line.SentRequests().size(), 2u);
    EXPECT_EQ(line.SentRequests()[1].at - line.SentRequests()[0].at, 1ms);
}

TEST(RequestStepTimeRules, ARequestSlowerOnTheWireThanTheTimeOut) {
    // 20 registers (a 40-character text) are a 49-byte request: 408 ms at 1200 baud, longer than the
    // 300 ms reply time-out. The slave answers once the request has reached it.
    constexpr auto kCharacter = 8333us;
    struct Case {
        const char* name;
        std::function<std::vector<Due>(const std::vector<std::uint8_t>& request)> answer;
        Outcome outcome;
    };
    const Case cases[] = {
        {"the slave answers after the request's line time and 3.5 characters",
         [&](const auto& request) {
             return Paced(AckOf(request), kCharacter * static_cast<long>(request.size()) + 30ms, kCharacter);
         },
         Outcome::Answer},
        // Noise while the request still goes out: the next request waits until it has left the wire.
        {"noise during the request", [](const auto&) { return std::vector<Due>{{5ms, {0xFF, 0x00}}}; },
         Outcome::Garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualClock clock;
        test::SimulatedLine line(clock, [&](int n, const std::vector<std::uint8_t>& request) {
            return n == 0 ? c.answer(request) : Paced(ReplyTo(request), 1ms, kCharacter);
        });
        CommLog log;
        RequestStep step(line, clock, log);
        step.SetTiming(Timing(1200, 300ms));

        EXPECT_EQ(WriteRegisters(step, 10, 20).outcome, c.outcome);
        const Read next = ReadRegisters(step, 100, 1);
        EXPECT_EQ(next.values, std::vector<int>{1100});
        ASSERT_EQ(line.SentRequests().size(), 2u);
        EXPECT_EQ(line.SentRequests()[0].bytes.size(), 49u);
        EXPECT_GE(line.SentRequests()[1].at - line.SentRequests()[0].at, kCharacter * 49)
            << "nothing goes out while the request does";
    }
}

}  // namespace
}  // namespace sim
