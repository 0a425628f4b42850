#pragma once
// Configuration lines of the character input (type 13). Its touch condition is the buttons'.

namespace sim {

struct AsciiInputLines {
    static constexpr int kLineCount = 70;  // configuration lines a part has
    static constexpr int kWriteGroup = 34;
    static constexpr int kMonitorGroup = 39;
    static constexpr int kMaxLength = 44;    // bytes
    static constexpr int kMonitorFlag = 45;  // 1 with kMonitorOther 1: shows the monitor register
    static constexpr int kMonitorOther = 46;
    static constexpr int kByteOrder = 51;  // "1": the first character of a word in its high byte
};

}  // namespace sim
