#pragma once
// Configuration lines of the message display (type 7).

namespace sim {

struct MessageDisplayLines {
    static constexpr int kMessageCount = 15;  // N
    static constexpr int kValueWidth = 16;    // 0 a 16-bit unsigned value, 1 a 32-bit value
    static constexpr int kValueGroup = 17;
    static constexpr int kFirstMessage = 22;  // message m: its five lines from 22 + 5 m
    static constexpr int kMessageStride = 5;
};

}  // namespace sim
