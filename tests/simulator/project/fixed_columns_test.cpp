/*
 * Checks the fixed-column readers case by case: DecimalNumber takes the leading digits after
 * spaces, with one sign touching them, and clamps to the int32 range; TrimmedText keeps what comes
 * before the first space; Field and FieldNumber cut a column out of the text, clipped at its end.
 * Each failure prints the input.
 */
#include "simulator/project/fixed_columns.h"

#include <gtest/gtest.h>

#include <limits>

namespace sim {
namespace {

TEST(FixedColumns, DecimalNumberReadsLeadingDigitsAfterSpacesAndOneSign) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // A number ends at the first non-digit, so "12 3" reads 12, and twenty nines clamp to the
    // int32 limit of their sign instead of wrapping.
    const Case cases[] = {
        {"", 0},
        {"        ", 0},
        {"   5", 5},
        {"0042", 42},
        {"12ab", 12},
        {"12 3", 12},
        {"abc", 0},
        {"-3", -3},
        {"  -17   ", -17},
        {"+7", 7},
        {"- 3", 0},  // the sign must touch the digits
        {"--3", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {"\xB0\xA1", 0},  // a GBK character is text
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(FixedColumns, TrimmedTextStopsAtTheFirstSpace) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},        {"LW", "LW"}, {"LW        ", "LW"},
        {"AB CD", "AB"}, {" LW", ""},  {"\xB1\xC3 x", "\xB1\xC3"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimmedText(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(FixedColumns, FieldPastTheEndOfTheTextIsEmptyAndAFieldCutByTheEndKeepsWhatIsThere) {
    const std::string text = "0123456789";
    struct Case {
        Column column;
        const char* field;
        std::int32_t number;
    };
    // Over ten characters, {8, 4} keeps only positions 8 and 9. A start at or past the end, or a
    // zero length, gives an empty field that reads as 0.
    const Case cases[] = {
        {{0, 4}, "0123", 123}, {{8, 4}, "89", 89}, {{10, 4}, "", 0}, {{500, 8}, "", 0}, {{3, 0}, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Field(text, c.column), c.field) << c.column.pos << "," << c.column.len;
        EXPECT_EQ(FieldNumber(text, c.column), c.number) << c.column.pos << "," << c.column.len;
    }
}

}  // namespace
}  // namespace sim
