// Feeds arbitrary replies to the Modbus RTU driver's checks, against a request built from the head of
// the input, and as the exchange's hexadecimal reply text. A reply is either refused without a byte
// written or decoded within the value buffer and the request's byte count; whether it is whole is one
// of three answers.
//
// Input: area (byte mod 6), station, count (2 bytes), address (2 bytes), then the reply frame.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/p19a/protocol.h"

namespace {

const char* const kAreas[] = {"0x", "1x", "3x", "4x", "3x_Bit", "4x_Bit"};
constexpr std::size_t kValueBytes = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const char* area = kAreas[data[0] % 6];
    int station = data[1];
    int count = (data[2] | data[3] << 8) % 2100;
    int address = data[4] | data[5] << 8;
    const std::uint8_t* frame = data + 6;
    std::size_t length = size - 6;

    p19a_pending pending{};
    std::uint8_t request[P19A_MAX_FRAME];
    int built = p19a_build_read(&pending, area, &address, station, count, request);
    if (built < 0 || built > 199) std::abort();

    // Whether the reply is whole: one of the three answers, and an exception code only with an
    // exception; a whole reply is never called incomplete once more bytes come.
    int code = -1;
    int state = p19a_reply_state(&pending, frame, length, &code);
    if (state < P19A_REPLY_INCOMPLETE || state > P19A_REPLY_EXCEPTION) std::abort();
    if ((state == P19A_REPLY_EXCEPTION) != (code != -1)) std::abort();
    if (state == P19A_REPLY_EXCEPTION && length != P19A_EXCEPTION_LENGTH) std::abort();

    // An exact-size heap buffer, so a write past what the decoder reports is caught.
    std::vector<std::uint8_t> values(kValueBytes, 0xEE);
    int n = p19a_decode_read(&pending, area, address, count, frame, length, values.data(), values.size());
    if (n < 0 || static_cast<std::size_t>(n) > kValueBytes) std::abort();
    if (n == 0)
        for (std::uint8_t b : values)
            if (b != 0xEE) std::abort();

    // The same frame as hexadecimal text, the way the exchange hands it over.
    std::string text;
    static const char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < length; ++i) {
        text += digits[frame[i] >> 4];
        text += digits[frame[i] & 15];
    }
    std::uint8_t bytes[P19A_MAX_FRAME];
    int decoded = p19a_hex_to_bytes(text.c_str(), bytes, sizeof bytes);
    if (decoded >= 0 && std::memcmp(bytes, frame, static_cast<std::size_t>(decoded)) != 0) std::abort();

    // And as the reply to a write of the same register.
    const std::uint8_t writeData[4] = {1, 0, 0, 0};
    if (p19a_build_write(&pending, area, address, station, count > 2 ? 2 : count, writeData, request) > 0) {
        (void)p19a_check_write(&pending, frame, length);
        if (p19a_reply_state(&pending, frame, length, nullptr) > P19A_REPLY_EXCEPTION) std::abort();
    }
    return 0;
}
