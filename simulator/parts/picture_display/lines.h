#pragma once
// Configuration lines of the picture display (type 26). Its pictures are the children "rect1" ..
// "rect32".

namespace sim {

struct PictureDisplayLines {
    static constexpr int kLineCount = 260;  // configuration lines a part has
    static constexpr int kSelector = 10;  // mode: 0 a bit picks the picture, 1 a word, 2 automatic
    static constexpr int kWordSize = 11;  // mode 1: 0 a 16-bit unsigned word, 1 a 32-bit word
    static constexpr int kPictures = 12;  // number of pictures N
    static constexpr int kSteps = 13;     // automatic mode: 100 ms steps per picture
    static constexpr int kValueGroup = 15;

    static constexpr int kByBit = 0;
    static constexpr int kByWord = 1;
    static constexpr int kAutomatic = 2;
};

}  // namespace sim
