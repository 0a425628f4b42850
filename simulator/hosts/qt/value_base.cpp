/*
 * Converts between the model's decimal text and hex or binary text for the 16- and 32-bit integer
 * formats, and flips single bits of a value. IntegerBits gives the word width each conversion
 * masks to, Signed says when the top bit makes a number negative, and Whole parses text strictly
 * in one base. Text that is not a whole number, or a format these do not handle, comes back
 * unchanged for the model to judge.
 */
#include "simulator/hosts/qt/value_base.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "converters/include/data_formats.h"

namespace sim {
namespace {

// The width in bits of the integer formats that have a base to show; 0 for the others.
int IntegerBits(int format) {
    switch (format) {
        case CodeOf(DataFormat::Unsigned16):
        case CodeOf(DataFormat::Signed16):
            return 16;
        case CodeOf(DataFormat::Integer32):
        case CodeOf(DataFormat::Signed32):
            return 32;
        default:
            return 0;
    }
}

bool Signed(int format) {
    return format == CodeOf(DataFormat::Signed16) || format == CodeOf(DataFormat::Signed32);
}

std::optional<long long> Whole(const std::string& text, int base) {
    // strtoll leaves `end` at the start of an empty string, which would pass the check below as 0,
    // so empty text is refused here.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

}  // namespace

std::string InBase(const std::string& decimal, int format, ValueBase base) {
    const int bits = IntegerBits(format);
    const auto value = Whole(decimal, 10);
    if (base == ValueBase::Decimal || bits == 0 || !value) return decimal;
    // Masking to the word's width shows a negative value as the word holds it: -1 in s16 becomes
    // 0xFFFF.
    const std::uint64_t word = static_cast<std::uint64_t>(*value) & ((std::uint64_t{1} << bits) - 1);
    std::string text = base == ValueBase::Hex ? "0x" : "0b";
    const int digitBits = base == ValueBase::Hex ? 4 : 1;
    // Digits run from the highest down: 255 in u16 in binary gives "0b0000 0000 1111 1111", with a
    // space after every nibble but the last.
    for (int shift = bits - digitBits; shift >= 0; shift -= digitBits) {
        text += "0123456789ABCDEF"[(word >> shift) & (base == ValueBase::Hex ? 0xF : 1)];
        // Binary digits in groups of four, as a word's nibbles.
        if (base == ValueBase::Binary && shift > 0 && shift % 4 == 0) text += ' ';
    }
    return text;
}

std::string FromBase(const std::string& typed, int format) {
    const int bits = IntegerBits(format);
    const bool hex = typed.starts_with("0x") || typed.starts_with("0X");
    const bool binary = typed.starts_with("0b") || typed.starts_with("0B");
    if (bits == 0 || (!hex && !binary)) return typed;
    std::string digits;
    for (char c : typed.substr(2))
        if (c != ' ' && c != '_') digits += c;
    auto value = Whole(digits, hex ? 16 : 2);
    if (!value || *value < 0) return typed;  // the model refuses it and names it
    // A signed word typed as its bits: 0xFFFF in s16 is -1.
    if (Signed(format) && bits < 64 && *value >= (1LL << (bits - 1)) && *value < (1LL << bits))
        *value -= 1LL << bits;
    // Values of 2^bits or more skip the signed conversion and pass on for the model to refuse:
    // 0x10000 in s16 stays 65536.
    return std::to_string(*value);
}

int ToggleableBits(int format) {
    return format == CodeOf(DataFormat::Bit) ? 1 : IntegerBits(format);
}

std::string WithBitFlipped(const std::string& decimal, int format, int bit) {
    const int bits = ToggleableBits(format);
    const auto value = Whole(decimal, 10);
    if (!value || bit < 0 || bit >= bits) return decimal;
    const std::uint64_t mask = bits == 1 ? 1 : (std::uint64_t{1} << bits) - 1;
    // In s16, 0 with bit 15 flipped is 0x8000, whose set top bit makes it 32768 - 65536 = -32768;
    // -1 with bit 15 flipped is 0x7FFF, 32767.
    std::uint64_t word = (static_cast<std::uint64_t>(*value) & mask) ^ (std::uint64_t{1} << bit);
    long long flipped = static_cast<long long>(word);
    if (Signed(format) && (word >> (bits - 1)) != 0) flipped -= 1LL << bits;
    return std::to_string(flipped);
}

}  // namespace sim
