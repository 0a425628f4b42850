#pragma once
// Configuration lines of the graphics move (type 27): state pictures "SHAPE0" .. "SHAPE<N-1>" and a
// movement relative to the part's home position.

namespace sim {

struct GraphicsMoveLines {
    static constexpr int kLineCount = 550;  // configuration lines a part has
    static constexpr int kPictures = 522;    // number of state pictures N
    static constexpr int kValueWidth = 523;  // 0 16-bit values, 1 32-bit values
    static constexpr int kValueGroup = 525;  // state value s, movement value p, (mode 2) second value q
    static constexpr int kMode = 530;        // 0..6, see MoveStep
    static constexpr int kLowA = 531;        // limits of p
    static constexpr int kHighB = 532;
    static constexpr int kLowC = 533;  // limits of q, or the scale of modes 3 to 6
    static constexpr int kHighD = 534;
};

}  // namespace sim
