#pragma once
// Data format codes 0 to 7 of the part configurations and the value reader, and the helpers that turn
// their bytes into numbers and back. Every multi-byte value is stored least significant byte first.

#include <cstdint>
#include <span>

#include "converters/include/data_formats.h"

namespace sim {

double DecodeU16(std::uint8_t low, std::uint8_t high);
double DecodeS16(std::uint8_t low, std::uint8_t high);
double Decode32(std::span<const std::uint8_t, 4> bytes);  // format 1
double DecodeS32(std::span<const std::uint8_t, 4> bytes);
double DecodeBcd16(std::uint8_t low, std::uint8_t high);
double DecodeBcd32(std::span<const std::uint8_t, 4> bytes);
double DecodeFloat(std::span<const std::uint8_t, 4> bytes);

// Decodes `bytes` (at least FormatWidth(code) of them) by format code; unknown codes and short input
// give 0.
double DecodeValue(int code, std::span<const std::uint8_t> bytes);

void EncodeU16(std::uint16_t value, std::span<std::uint8_t, 2> out);
void Encode32(std::uint32_t value, std::span<std::uint8_t, 4> out);
void EncodeFloat(float value, std::span<std::uint8_t, 4> out);
// Packed BCD of a non-negative integer, its decimal digits read as hexadecimal digits (1234 becomes
// 0x1234, digits beyond eight dropped); a negative value encodes as 0.
std::uint32_t EncodeBcd(std::int64_t value);

}  // namespace sim
