/*
 * Converts between little-endian byte groups and numbers for the data format codes: DecodeValue
 * picks a decoder by the code's width and value, and the Encode helpers write values back in the
 * same byte order.
 */
#include "simulator/memory/data_format.h"

#include <bit>

namespace sim {

namespace {

std::uint32_t Compose32(std::span<const std::uint8_t, 4> b) {
    // Byte 0 is the least significant: {0x78, 0x56, 0x34, 0x12} gives 0x12345678.
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

// One BCD byte: high nibble = tens, low nibble = units. Nibbles above 9 are weighted as they are, the
// way the panel shows a malformed BCD register, rather than rejected.
int BcdByte(std::uint8_t byte) {
    // 0x42 gives 42; 0x1A gives 1*10+10 = 20.
    return (byte >> 4) * 10 + (byte & 0x0F);
}

}  // namespace

double DecodeU16(std::uint8_t low, std::uint8_t high) {
    return low | high << 8;
}

double DecodeS16(std::uint8_t low, std::uint8_t high) {
    // The cast through int16_t restores the sign: bytes {0xFF, 0xFF} give -1 rather than 65535.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

double Decode32(std::span<const std::uint8_t, 4> bytes) {
    // Format 1 decodes exactly as signed 32-bit.
    return DecodeS32(bytes);
}

double DecodeS32(std::span<const std::uint8_t, 4> bytes) {
    return static_cast<std::int32_t>(Compose32(bytes));
}

double DecodeBcd16(std::uint8_t low, std::uint8_t high) {
    return BcdByte(high) * 100 + BcdByte(low);
}

double DecodeBcd32(std::span<const std::uint8_t, 4> bytes) {
    double value = 0;
    // Starts from the most significant byte, two decimal digits per byte: {0x78, 0x56, 0x34, 0x12}
    // gives 12345678.
    for (int i = 3; i >= 0; --i) value = value * 100 + BcdByte(bytes[i]);
    return value;
}

double DecodeFloat(std::span<const std::uint8_t, 4> bytes) {
    return std::bit_cast<float>(Compose32(bytes));
}

double DecodeValue(int code, std::span<const std::uint8_t> bytes) {
    const int width = FormatWidth(code);
    // Width 0 marks an unknown code.
    if (width == 0 || bytes.size() < static_cast<std::size_t>(width)) return 0;
    if (width == 4) {
        const std::span<const std::uint8_t, 4> four = bytes.first<4>();
        switch (code) {
            case 1:
                return Decode32(four);
            case 3:
                return DecodeS32(four);
            case 5:
                return DecodeBcd32(four);
            default:
                // Any other four-byte code is read as a float.
                return DecodeFloat(four);
        }
    }
    switch (code) {
        case 0:
            return DecodeU16(bytes[0], bytes[1]);
        case 2:
            return DecodeS16(bytes[0], bytes[1]);
        case 4:
            return DecodeBcd16(bytes[0], bytes[1]);
        default:
            // Any other code gives its first byte alone.
            return bytes[0];
    }
}

void EncodeU16(std::uint16_t value, std::span<std::uint8_t, 2> out) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void Encode32(std::uint32_t value, std::span<std::uint8_t, 4> out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void EncodeFloat(float value, std::span<std::uint8_t, 4> out) {
    Encode32(std::bit_cast<std::uint32_t>(value), out);
}

std::uint32_t EncodeBcd(std::int64_t value) {
    if (value < 0) return 0;
    std::uint32_t bcd = 0;
    // Takes one decimal digit per nibble from the units up: 1234 yields 4, 3<<4, 2<<8, 1<<12 =
    // 0x1234; the shift limit keeps the last eight digits, so 123456789 gives 0x23456789, and 0
    // gives 0.
    for (int shift = 0; value > 0 && shift < 32; shift += 4, value /= 10)
        bcd |= static_cast<std::uint32_t>(value % 10) << shift;
    return bcd;
}

}  // namespace sim
