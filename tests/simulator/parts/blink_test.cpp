// The blink pass: colour swaps of blinking pictures on each blink tick, by the lists the last refresh
// tick left.

#include <gtest/gtest.h>

#include "simulator/parts/bit_lamp/lines.h"
#include "simulator/parts/bit_switch/lines.h"
#include "simulator/parts/combination_key/lines.h"
#include "simulator/parts/function_switch/lines.h"
#include "simulator/parts/screen_switch/lines.h"
#include "simulator/parts/word_switch/lines.h"
#include "tests/simulator/parts/display_fixture.h"

namespace sim {
namespace {

using namespace test;

constexpr int kUntouched = 16777215;  // the default background of a rectangle

// A screen switch whose picture 0 blinks between colours 1 and 2.
const Lines kBlinkingScreenSwitch{{ScreenSwitchLines::kBlink, "1"},
                                  {ScreenSwitchLines::kColour, "1"},
                                  {ScreenSwitchLines::kSecondColour, "2"}};

struct Colours {
    int background, text;
};

Colours ColoursOf(const engine::DrawObject& part, int picture) {
    return {PictureColour(part, picture, "rc2", "backColor"),
            PictureColour(part, picture, "txt1", "fontcolor")};
}

// A blinking part of each button type alternates picture 0 between its two colours, starting with the
// second colour as background; the text takes the other one.
TEST_F(DisplayTest, BlinkingPictureSwapsBackgroundAndTextOnEveryTick) {
    struct Case {
        int type;
        int colourLine, blinkLine, secondColourLine;  // of picture 0
    } cases[] = {
        {1, BitSwitchLines::kOffColour, BitSwitchLines::kOffBlink, BitSwitchLines::kOffSecondColour},
        {2, WordSwitchLines::kColour, WordSwitchLines::kBlink, WordSwitchLines::kSecondColour},
        {3, ScreenSwitchLines::kColour, ScreenSwitchLines::kBlink, ScreenSwitchLines::kSecondColour},
        {4, FunctionSwitchLines::kColour, FunctionSwitchLines::kBlink, FunctionSwitchLines::kSecondColour},
        {78, CombinationKeyLines::kColour, CombinationKeyLines::kBlink, CombinationKeyLines::kSecondColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        blink = BlinkStates{};  // each type starts from the state of a new window
        auto part =
            MakePart(c.type, {{c.blinkLine, "1"}, {c.colourLine, "111"}, {c.secondColourLine, "222"}});
        Tick({part.get()});
        const Colours expected[] = {{222, 111}, {111, 222}, {222, 111}};
        for (const Colours& e : expected) {
            BlinkPass(context);
            Colours got = ColoursOf(*part, 0);
            EXPECT_EQ(got.background, e.background);
            EXPECT_EQ(got.text, e.text);
        }
        EXPECT_EQ(ColoursOf(*part, 1).background, kUntouched);
    }
}

TEST_F(DisplayTest, BitButtonBlinksEachPictureByItsOwnFlag) {
    using L = BitSwitchLines;
    const Lines onBlinks{{L::kOnBlink, "1"},
                         {L::kOnColour, "3"},
                         {L::kOnSecondColour, "4"},
                         {L::kOffColour, "1"},
                         {L::kOffSecondColour, "2"}};
    Lines bothLines = onBlinks, onlyOnLines = onBlinks;
    bothLines[L::kOffBlink] = "1";
    onlyOnLines[L::kOffBlink] = "0";
    auto both = MakePart(1, bothLines);
    auto onlyOn = MakePart(1, onlyOnLines);
    Tick({both.get(), onlyOn.get()});
    BlinkPass(context);
    EXPECT_EQ(ColoursOf(*both, 0).background, 2);
    EXPECT_EQ(ColoursOf(*both, 1).background, 4);
    EXPECT_EQ(ColoursOf(*onlyOn, 0).background, kUntouched);
    EXPECT_EQ(ColoursOf(*onlyOn, 1).background, 4);
}

TEST_F(DisplayTest, BitLampsBlinkOnlyThePictureTheyShow) {
    using L = BitLampLines;
    memory.WriteBit(Area::LB, 10, true);
    const Lines blinking{{L::kOffBlink, "1"}, {L::kOffColour, "1"}, {L::kOffSecondColour, "2"},
                         {L::kOnBlink, "1"},  {L::kOnColour, "3"},  {L::kOnSecondColour, "4"}};
    Lines onLines = blinking, offLines = blinking, hiddenLines = blinking;
    PanelGroup(onLines, L::kGroup, "LB", 10);
    PanelGroup(offLines, L::kGroup, "LB", 11);
    PanelGroup(hiddenLines, L::kGroup, "LB", 10);
    ShownWhileBit(hiddenLines, 11);
    auto on = MakePart(14, onLines);
    auto off = MakePart(14, offLines);
    auto hidden = MakePart(14, hiddenLines);

    Tick({on.get(), off.get(), hidden.get()});
    BlinkPass(context);
    EXPECT_EQ(ColoursOf(*on, 0).background, kUntouched);
    EXPECT_EQ(ColoursOf(*on, 1).background, 4);
    EXPECT_EQ(ColoursOf(*off, 0).background, 2);
    EXPECT_EQ(ColoursOf(*off, 1).background, kUntouched);
    // A hidden lamp shows neither picture, so neither blinks.
    EXPECT_EQ(ColoursOf(*hidden, 0).background, kUntouched);
    EXPECT_EQ(ColoursOf(*hidden, 1).background, kUntouched);

    // The lamp turns OFF: from the next refresh on, its OFF picture blinks.
    memory.WriteBit(Area::LB, 10, false);
    Tick({on.get(), off.get(), hidden.get()});
    BlinkPass(context);
    EXPECT_EQ(ColoursOf(*on, 0).background, 2);
    EXPECT_EQ(ColoursOf(*on, 1).background, 4);
}

TEST_F(DisplayTest, BlinkPassWalksWhatTheLastRefreshTickListed) {
    auto part = MakePart(3, kBlinkingScreenSwitch);
    Tick({part.get()});
    lists.BeginTick();  // a refresh tick under way: the pass still uses the last snapshot
    BlinkPass(context);
    EXPECT_EQ(ColoursOf(*part, 0).background, 2);

    Tick({});  // a screen without parts
    BlinkPass(context);
    EXPECT_EQ(ColoursOf(*part, 0).background, 2);
}

// The lists hold 99 parts of a type; a 100th is still drawn, but no pass sees it.
TEST_F(DisplayTest, HundredthPartOfATypeIsDrawnButNotListed) {
    std::vector<std::unique_ptr<engine::DrawObject>> owned;
    std::vector<engine::DrawObject*> parts;
    for (int i = 0; i < 100; ++i) {
        owned.push_back(MakePart(3, kBlinkingScreenSwitch));
        SetAllPictures(*owned.back(), 2, false);
        parts.push_back(owned.back().get());
    }
    Tick(parts);
    EXPECT_EQ(lists.SnapshotCount(3), PartList::kCapacity);
    BlinkPass(context);
    EXPECT_EQ(VisiblePictures(*parts[99], 2), std::vector<int>{0});
    EXPECT_EQ(ColoursOf(*parts[98], 0).background, 2);
    EXPECT_EQ(ColoursOf(*parts[99], 0).background, kUntouched);
}

}  // namespace
}  // namespace sim
