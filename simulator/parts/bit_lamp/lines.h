#pragma once
// Configuration lines of the bit lamp (type 14).

namespace sim {

struct BitLampLines {
    static constexpr int kLineCount = 80;  // configuration lines a part has
    static constexpr int kOffColour = 28;  // picture 0: background colour, blink flag, text colour
    static constexpr int kOffBlink = 29;
    static constexpr int kOffSecondColour = 12;
    static constexpr int kOnColour = 42;  // picture 1
    static constexpr int kOnBlink = 43;
    static constexpr int kOnSecondColour = 16;
    static constexpr int kBitSource = 18;  // see BitSource
    static constexpr int kBitNumber = 19;  // within the word, 0 the least significant
    static constexpr int kGroup = 20;
    static constexpr int kReference = 25;  // the lamp reference number kept at start-up

    enum BitSource { kBitItself = 0, kBitOfWord = 1, kBitOfDoubleWord = 2 };
};

}  // namespace sim
