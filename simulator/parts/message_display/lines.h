#pragma once
// Configuration lines of the message display (type 7).

namespace sim {

struct MessageDisplayLines {
    static constexpr int kLineCount = 670;  // configuration lines a part has
    static constexpr int kMessageCount = 15;  // N
    static constexpr int kValueWidth = 16;    // 0 a 16-bit unsigned value, 1 a 32-bit value
    static constexpr int kValueGroup = 17;
    static constexpr int kFirstMessage = 22;  // message m: its five lines from 22 + 5 m
    static constexpr int kMessageStride = 5;

    // The five lines of a message, counted from its first line. kStep holds the pixels a scrolling
    // message moves per refresh tick, less one.
    enum MessageField { kFontSize = 0, kTextColour = 1, kText = 2, kScrolling = 3, kStep = 4 };
    enum Scrolling { kNoScroll = 0, kScrollRight = 1, kScrollLeft = 2 };  // the kScrolling line
};

}  // namespace sim
