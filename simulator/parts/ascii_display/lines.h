#pragma once
// Configuration lines of the character display (type 17).

namespace sim {

struct AsciiDisplayLines {
    static constexpr int kLineCount = 50;  // configuration lines a part has
    static constexpr int kValueGroup = 16;
    static constexpr int kLength = 21;     // bytes
    static constexpr int kByteOrder = 26;  // "1": the first character of a word in its high byte
};

}  // namespace sim
