#pragma once
// The register window's values in decimal, hexadecimal or binary: the model keeps decimal text; the
// window shows the 16- and 32-bit integer formats in the base chosen and reads a typed value in any of
// them ("0x1F", "0b1010", "31"). BCD, float and bit values are shown as they are.

#include <optional>
#include <string>

namespace sim {

enum class ValueBase { Decimal, Hex, Binary };

// `decimal` (a value of data format `format` as the model shows it) in `base`: "0x00FF",
// "0b0000 0000 1111 1111" (the word's width, negative values as the word holds them).
std::string InBase(const std::string& decimal, int format, ValueBase base);

// A typed value as decimal text for the model: "0x"/"0b" prefixes read in their base, a negative
// signed value typed as its word ("0xFFFF" in s16) as the number it is; nothing when the text is not a
// whole number in its base. Other text is passed on unchanged for the model to judge.
std::string FromBase(const std::string& typed, int format);

// How many bits the value of `format` has that a toggle may flip: 16 or 32 for the integer words, 1
// for a bit; 0 for the formats whose bits are no switches (BCD, float).
int ToggleableBits(int format);

// `decimal` with bit `bit` flipped, as decimal text of the same format (a signed word stays signed).
std::string WithBitFlipped(const std::string& decimal, int format, int bit);

}  // namespace sim
