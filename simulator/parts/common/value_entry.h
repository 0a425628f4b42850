#pragma once
// What the value entry parts share (the word switch, the numeric input and the character input): the
// data type limits, BCD, the integer an entered value stores, the text layout in words, and the write
// of a number to the part's register.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/memory/data_format.h"
#include "simulator/memory/value_access.h"

namespace sim {

// The lowest and highest value of a data type when no range is configured.
struct DataTypeLimits {
    double lower, upper;
};
DataTypeLimits LimitsOf(int dataType);

// An entered value as the integer a word of data type `dataType` (not 6) stores: v x 10^d rounded to
// the nearest integer, halves away from zero, BCD-encoded for the BCD types.
std::int64_t IntegerOfEntry(double value, int fractionDigits, int dataType);

// Writes `text` into the word area `area` (nothing for no area or a bit area) from word `firstWord` as
// `maxLength` bytes, in whole words: byte order "0" puts the first character of each word in its low byte,
// "1" in its high byte (an odd last character then lands in the high byte of its word); the rest is zero. A
// run beyond the area writes nothing. The words written are told to the observers of `access`. Returns
// the bytes as laid out, a whole number of words (for the PLC request).
std::vector<std::uint8_t> WriteTextValue(ValueAccess& access, std::optional<Area> area,
                                         std::int32_t firstWord, const std::string& text, char byteOrder,
                                         std::int32_t maxLength);

// A decimal fraction of a configuration line ("12.5"); 0 when it holds none.
double Fraction(std::string_view text);
// 10^d for d clamped to 0..9.
double Pow10(int d);

// A part's write address, resolved, and the PLC target an online write goes to.
struct WriteTarget {
    RegisterAddress address;
    PlcTarget plc;
};
WriteTarget ResolveWrite(ValueAccess& access, const PartConfig& lines, int firstLine);

// Writes `value` in data type `dataType`: a float for type 6, otherwise the integer as it is.
WriteResult WriteNumber(ValueAccess& access, const WriteTarget& target, double value, int dataType);

}  // namespace sim
