#pragma once
// Data format codes 0 to 7 of the part configurations and of the value reader, and the bytes each one
// occupies. Header-only and free of other dependencies: the converter libraries and the simulator
// read and write values with the same widths.

#include <cstdint>

namespace sim {

enum class DataFormat : std::uint8_t {
    Unsigned16 = 0,
    Integer32 = 1,  // read as signed, like Signed32
    Signed16 = 2,
    Signed32 = 3,
    Bcd16 = 4,
    Bcd32 = 5,
    Float32 = 6,
    Bit = 7,
};

// The format a configuration line or a request names by its code; nothing for an unknown code.
constexpr bool IsFormatCode(int code) {
    return code >= 0 && code <= 7;
}
constexpr DataFormat FormatOf(int code) {
    return static_cast<DataFormat>(code);
}
constexpr int CodeOf(DataFormat format) {
    return static_cast<int>(format);
}

// Bytes a value of `format` occupies: 1 for a bit, 2 or 4 for words.
constexpr int FormatWidth(DataFormat format) {
    switch (format) {
        case DataFormat::Unsigned16:
        case DataFormat::Signed16:
        case DataFormat::Bcd16:
            return 2;
        case DataFormat::Integer32:
        case DataFormat::Signed32:
        case DataFormat::Bcd32:
        case DataFormat::Float32:
            return 4;
        case DataFormat::Bit:
            return 1;
    }
    return 0;
}

// The same by code; 0 for an unknown code.
constexpr int FormatWidth(int code) {
    return IsFormatCode(code) ? FormatWidth(FormatOf(code)) : 0;
}

constexpr bool IsBcd(DataFormat format) {
    return format == DataFormat::Bcd16 || format == DataFormat::Bcd32;
}
constexpr bool IsBcd(int code) {
    return IsFormatCode(code) && IsBcd(FormatOf(code));
}

}  // namespace sim
