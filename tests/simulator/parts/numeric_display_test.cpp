// Numeric displays and the display side of numeric entries: decoding, the shown text (radix, decimal
// point, scaling, padding) and the range colours.

#include <gtest/gtest.h>

#include <bit>

#include "simulator/parts/common/number_text.h"
#include "simulator/parts/numeric_display/lines.h"
#include "simulator/parts/numeric_input/lines.h"
#include "tests/simulator/parts/display_fixture.h"

namespace sim {
namespace {

using namespace test;

using Bytes = std::array<std::uint8_t, 4>;

// The float's bit pattern low byte first, the same order as the literal cases: {0x34, 0x92} is
// 0x9234, which is 37428 unsigned and -28108 signed.
Bytes FloatBytes(float value) {
    const auto raw = std::bit_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
            static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)};
}

// Data type codes as the cases use them: 0 unsigned 16-bit, 2 signed 16-bit, 1 signed 32-bit, 4
// and 5 BCD over 16 and 32 bits, 6 float. Codes 7 and unknown codes decode to 0. BCD nibbles are
// weighted by powers of ten without checking that they are digits, so 0xC0 gives 12 x 10.
TEST(DecodeNumber, DecodesEachDataType) {
    struct Case {
        const char* what;
        Bytes bytes;
        int dataType;
        double value;
    } cases[] = {
        {"16-bit unsigned", {0x34, 0x92}, 0, 37428},
        {"16-bit signed", {0x34, 0x92}, 2, -28108},
        {"32-bit reads signed", {0x00, 0x00, 0x00, 0x80}, 1, -2147483648.0},
        {"BCD-16", {0x34, 0x12}, 4, 1234},
        {"BCD-16 nibble 12 at the tens weighs 120", {0xC0, 0x00}, 4, 120},
        {"BCD-32", {0x78, 0x56, 0x34, 0x12}, 5, 12345678},
        {"float widens exactly", FloatBytes(3.14159265f), 6, static_cast<double>(3.14159265f)},
        {"bit type decodes to 0", {1, 0, 0, 0}, 7, 0},
        {"unknown type decodes to 0", {1, 2, 3, 4}, -1, 0},
    };
    // Exact comparison holds even for the float case, since widening a float to double loses
    // nothing.
    for (const auto& c : cases) EXPECT_EQ(DecodeNumber(c.bytes, c.dataType), c.value) << c.what;
}

constexpr int kValueWord = 100;  // LW100 (and LW101 for 32-bit values) holds the shown value

using L = NumericDisplayLines;

// A numeric display of LW100 (type 16) with the given setting lines.
std::unique_ptr<engine::DrawObject> NumericDisplay(Lines lines) {
    // lines is taken by value, so adding the value group here leaves the caller's map alone.
    PanelGroup(lines, L::kValueGroup, "LW", kValueWord);
    return MakePart(16, lines);
}

std::string ShownText(const engine::DrawObject& part) {
    return engine::VariantText(*part.GetProperty("SHAPE0.txt1.text"));
}

// Each raw value is written as a 32-bit word over LW100 and LW101, and 16-bit types read only the
// low word. Integer values are divided by ten to the f before the gain, but floats are not: 500
// with f = 1 gives 50 x 2 = 100.0, while float 1.5 gives 1.5 x 3 = 4.5.
TEST_F(DisplayTest, NumericDisplayText) {
    struct Case {
        const char* what;
        std::uint32_t raw;
        Lines lines;
        std::string text;
    } cases[] = {
        {"16-bit 1234, f = 2", 1234, {{L::kFractionDigits, "2"}}, "12.34"},
        {"zero padding to 6 digits",
         1234,
         {{L::kFractionDigits, "2"}, {L::kTotalDigits, "6"}, {L::kPadding, "1"}},
         "0012.34"},
        {"16-bit signed FE FF", 0xFFFE, {{L::kDataType, "2"}}, "-2"},
        {"16-bit BCD", 0x1234, {{L::kDataType, "4"}}, "1234"},
        {"32-bit BCD", 0x00012345, {{L::kDataType, "5"}}, "12345"},
        {"hexadecimal", 255, {{L::kDisplayType, "1"}}, "ff"},
        {"octal", 255, {{L::kDisplayType, "2"}}, "377"},
        {"unknown display type", 255, {{L::kDisplayType, "3"}}, ""},
        {"unknown display type is not padded",
         255,
         {{L::kDisplayType, "3"}, {L::kTotalDigits, "4"}, {L::kPadding, "1"}},
         ""},
        {"32-bit negative in hexadecimal",
         0xFFFFFFFF,
         {{L::kDataType, "1"}, {L::kDisplayType, "1"}},
         "ffffffff"},
        {"display type 5 ignores f", 1234, {{L::kDisplayType, "5"}, {L::kFractionDigits, "2"}}, "1234"},
        {"float, f = 2",
         std::bit_cast<std::uint32_t>(3.14159265f),
         {{L::kDataType, "6"}, {L::kFractionDigits, "2"}},
         "3.14"},
        {"float 0.0, f = 3", 0, {{L::kDataType, "6"}, {L::kFractionDigits, "3"}}, "0.000"},
        {"scaled: 500 / 10 x 2 + 0",
         500,
         {{L::kFractionDigits, "1"}, {L::kScaling, "1"}, {L::kGain, "2"}, {L::kOffset, "0"}},
         "100.0"},
        {"scaled with offset, f = 0",
         50,
         {{L::kScaling, "1"}, {L::kGain, "2"}, {L::kOffset, "10.25"}},
         "110"},
        {"scaled float",
         std::bit_cast<std::uint32_t>(1.5f),
         {{L::kDataType, "6"}, {L::kFractionDigits, "1"}, {L::kScaling, "1"}, {L::kGain, "3"}},
         "4.5"},
        // A scaled hexadecimal display shows the scaled register value in decimal; reading "ff" back
        // as decimal digits would give 0.
        {"scaled hexadecimal",
         255,
         {{L::kDisplayType, "1"}, {L::kFractionDigits, "1"}, {L::kScaling, "1"}, {L::kGain, "1"}},
         "25.5"},
        {"space padding of 0.50",
         50,
         {{L::kFractionDigits, "2"}, {L::kTotalDigits, "5"}, {L::kPadding, "2"}},
         "   .50"},
        {"space padding of 0", 0, {{L::kTotalDigits, "3"}, {L::kPadding, "2"}}, "   "},
        {"zero padding of hexadecimal",
         255,
         {{L::kDisplayType, "1"}, {L::kTotalDigits, "4"}, {L::kPadding, "1"}},
         "00ff"},
        {"padding shorter than the number adds nothing",
         123456,
         {{L::kDataType, "1"}, {L::kTotalDigits, "3"}, {L::kPadding, "1"}},
         "123456"},
        // Zeros go after the sign: "0000-2" would be no number at all.
        {"zero padding of a negative number",
         0xFFFE,
         {{L::kDataType, "2"}, {L::kTotalDigits, "6"}, {L::kPadding, "1"}},
         "-00002"},
        {"space padding of a negative number",
         0xFFFE,
         {{L::kDataType, "2"}, {L::kTotalDigits, "4"}, {L::kPadding, "2"}},
         "  -2"},
        {"huge total digits stay bounded",
         1,
         {{L::kTotalDigits, "2147483647"}, {L::kPadding, "2"}},
         std::string(64, ' ') + "1"},
    };
    // Each case builds a fresh part from its own lines. Its pictures start hidden, so the test
    // also checks that picture 0 gets shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        memory.WriteDWord(Area::LW, kValueWord, c.raw);
        auto part = NumericDisplay(c.lines);
        SetAllPictures(*part, 2, false);
        Tick({part.get()});
        EXPECT_EQ(ShownText(*part), c.text);
        EXPECT_EQ(VisiblePictures(*part, 2), std::vector<int>{0});
    }
}

// A value at or below the low limit takes the low colours 3 and 4, and one at or above the high
// limit the high colours 1 and 2. Anything between takes the normal 5 and 6. This holds whether
// the limits come from the lines or from LW300 = 10 and LW301 = 20.
TEST_F(DisplayTest, NumericDisplayRangeColours) {
    const Lines colours{{L::kRangeOn, "1"}, {L::kHighText, "1"},   {L::kHighBack, "2"},  {L::kLowText, "3"},
                        {L::kLowBack, "4"}, {L::kNormalText, "5"}, {L::kNormalBack, "6"}};
    memory.WriteWord(Area::LW, 300, 10);
    memory.WriteWord(Area::LW, 301, 20);
    struct Case {
        const char* what;
        std::uint16_t value;
        bool limitsFromRegisters;
        int text, back;
    } cases[] = {
        {"at the low limit", 10, false, 3, 4},
        {"below the low limit", 2, false, 3, 4},
        {"in between", 15, false, 5, 6},
        {"at the high limit", 20, false, 1, 2},
        {"above the high limit", 99, false, 1, 2},
        {"register limits, low", 10, true, 3, 4},
        {"register limits, between", 15, true, 5, 6},
        {"register limits, high", 20, true, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        memory.WriteWord(Area::LW, kValueWord, c.value);
        Lines lines = colours;
        // Register limits replace the fixed ones: the flag line switches the source, and the two
        // groups name LW300 and LW301.
        if (c.limitsFromRegisters) {
            lines[L::kLimitsFromRegisters] = "1";
            PanelGroup(lines, L::kLowGroup, "LW", 300);
            PanelGroup(lines, L::kHighGroup, "LW", 301);
        } else {
            lines[L::kLowLimit] = "10";
            lines[L::kHighLimit] = "20";
        }
        auto part = NumericDisplay(lines);
        Tick({part.get()});
        EXPECT_EQ(PictureColour(*part, 0, "txt1", "fontcolor"), c.text);
        EXPECT_EQ(PictureColour(*part, 0, "rc2", "backColor"), c.back);
    }
}

// No range-on line: although 5 is below the low limit and low colours are set, the handler leaves
// the text colour it was given, 77.
TEST_F(DisplayTest, NumericDisplayWithoutRangeKeepsItsColours) {
    memory.WriteWord(Area::LW, kValueWord, 5);
    auto part =
        NumericDisplay({{L::kLowLimit, "10"}, {L::kHighLimit, "20"}, {L::kLowText, "3"}, {L::kLowBack, "4"}});
    part->SetProperty("SHAPE0.txt1.fontcolor", 77);
    Tick({part.get()});
    EXPECT_EQ(PictureColour(*part, 0, "txt1", "fontcolor"), 77);
}

// A numeric input (type 12) writing LW200, with a monitor group at LW210. With two fraction
// digits, the monitor flag alone decides which register is shown.
TEST_F(DisplayTest, NumericInputShowsItsRegister) {
    memory.WriteWord(Area::LW, 200, 1234);  // the register the entry writes
    memory.WriteWord(Area::LW, 210, 7);     // a separate monitor register
    struct Case {
        const char* what;
        const char* monitor;
        const char* text;
    } cases[] = {
        // Without a monitor register the entry shows the register it writes, not a zero or what
        // another part left in the value bytes.
        {"no monitor register", "0", "12.34"},
        {"monitor register", "1", "0.07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines{{NumericInputLines::kMonitorFlag, c.monitor}, {NumericInputLines::kFractionDigits, "2"}};
        PanelGroup(lines, NumericInputLines::kWriteGroup, "LW", 200);
        PanelGroup(lines, NumericInputLines::kMonitorGroup, "LW", 210);
        auto part = MakePart(12, lines);
        // Scratch bytes of 0x55 left by a previous part must not reach the shown text in either
        // case.
        LeaveInScratch(0x55);
        Tick({part.get()});
        EXPECT_EQ(ShownText(*part), c.text);
    }
}

TEST_F(DisplayTest, NumericInputReadsItsOwnSettingLines) {
    memory.WriteWord(Area::LW, 200, 500);
    using In = NumericInputLines;
    // Every setting sits at NumericInputLines' positions: 500 / 10 x 2 = 100.0, zero-padded to six
    // digits, gives "00100.0". The text therefore depends on the handler reading those positions.
    Lines lines{{In::kDataType, "0"},       {In::kDisplayType, "0"}, {In::kTotalDigits, "6"},
                {In::kFractionDigits, "1"}, {In::kScaling, "1"},     {In::kGain, "2"},
                {In::kOffset, "0"},         {In::kPadding, "1"}};
    PanelGroup(lines, In::kWriteGroup, "LW", 200);
    auto part = MakePart(12, lines);
    Tick({part.get()});
    EXPECT_EQ(ShownText(*part), "00100.0");
}

}  // namespace
}  // namespace sim
