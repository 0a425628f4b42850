/*
 * Helpers that the value entry parts share: the default range of each data type, the stored
 * integer of an entered value, the byte layout of text in words, and the write of a number.
 * ResolveWrite turns a part's address lines into a WriteTarget, which WriteNumber then uses for
 * both the local write and the PLC write. IntegerOfEntry scales by Pow10, so it keeps the same
 * 0..9 digit clamp.
 */
#include "simulator/parts/common/value_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sim {

// Any code not listed here, the unsigned 16-bit type among them, gets 0..65535.
DataTypeLimits LimitsOf(int dataType) {
    switch (dataType) {
        case CodeOf(DataFormat::Integer32):
            return {0, 4294967295.0};
        case CodeOf(DataFormat::Signed16):
            return {-32768, 32767};
        case CodeOf(DataFormat::Signed32):
            return {-2147483647, 2147483647};
        case CodeOf(DataFormat::Bcd16):
            return {0, 9999};
        case CodeOf(DataFormat::Bcd32):
            return {0, 99999999};
        case CodeOf(DataFormat::Float32):
            return {-1000000000, 1000000000};
        default:
            return {0, 65535};
    }
}

std::int64_t IntegerOfEntry(double value, int fractionDigits, int dataType) {
    // Example: 12.345 with 2 digits becomes 1234.5, which rounds to 1235. A digit count above 9
    // still scales by only 10^9.
    std::int64_t r = std::llround(value * Pow10(fractionDigits));
    return IsBcd(dataType) ? EncodeBcd(r) : r;
}

std::vector<std::uint8_t> WriteTextValue(ValueAccess& access, std::optional<Area> area,
                                         std::int32_t firstWord, const std::string& text, char byteOrder,
                                         std::int32_t maxLength) {
    // A negative maxLength becomes 0, so nothing is laid out.
    const std::size_t length = static_cast<std::size_t>(std::max(0, maxLength));
    // Whole words: with byte order "1" an odd last character goes to the high byte of its own word.
    std::vector<std::uint8_t> bytes(length + (length & 1), 0);
    const std::size_t n = std::min(text.size(), length);
    for (std::size_t i = 0; i < n; ++i) {
        // Order '1' swaps each pair: "ABC" in 3 bytes becomes B, A, 0, C. Text beyond maxLength is
        // cut off.
        const std::size_t at = byteOrder == '1' ? (i % 2 == 0 ? i + 1 : i - 1) : i;
        bytes[at] = static_cast<std::uint8_t>(text[i]);
    }
    access.WriteWords(area, firstWord, bytes);
    return bytes;
}

double Fraction(std::string_view text) {
    // The text is copied because strtod needs a zero-terminated string. Anything after the number
    // is ignored, so "12.5mm" gives 12.5.
    return std::strtod(std::string(text).c_str(), nullptr);
}

double Pow10(int d) {
    return std::pow(10.0, std::clamp(d, 0, 9));
}

WriteTarget ResolveWrite(ValueAccess& access, const PartConfig& lines, int firstLine) {
    AddressGroup group = ReadAddressGroup(lines, firstLine);
    RegisterAddress address = access.Resolve(group);
    // The register name and index come from the resolved address; the station and link come from
    // the lines.
    return {address, {group.registerName, address.index, group.station, group.link}};
}

WriteResult WriteNumber(ValueAccess& access, const WriteTarget& target, double value, int dataType) {
    if (dataType == CodeOf(DataFormat::Float32))
        return access.WriteFloat(target.address, static_cast<float>(value), &target.plc);
    // The cast truncates toward zero, so 12.7 is written as 12.
    return access.WriteValue(target.address, static_cast<std::int64_t>(value), dataType, &target.plc);
}

}  // namespace sim
