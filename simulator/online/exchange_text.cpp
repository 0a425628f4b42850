/*
 * Builds the short phrases the exchange puts in its log lines and status messages: a Modbus
 * exception with its name, why a request was given up, which operand a request touched, and the
 * value a write carried.
 */
#include "simulator/online/exchange_text.h"

#include <algorithm>
#include <iterator>

#include "simulator/project/modbus_codes.h"

namespace sim {

std::string ExceptionText(int code) {
    std::string text = "exception " + std::to_string(code);
    // The name is added in brackets only when the code has one, so an unknown code reads as just
    // "exception 9".
    if (const std::string name = modbus::ExceptionName(code); !name.empty()) text += " (" + name + ")";
    return text;
}

const char* GiveUpReason(Outcome outcome) {
    if (outcome == Outcome::Busy) return "the PLC stayed busy after the retries";
    // Any outcome other than busy or time-out, such as garbage, is reported as having had no valid
    // reply.
    return outcome == Outcome::Timeout ? "no answer after the retries" : "no valid reply after the retries";
}

std::string Operand(const std::string& area, std::int32_t address, int station) {
    return area + " " + std::to_string(address) + " at station " + std::to_string(station);
}

std::string WrittenValue(const WriteRequest& write, bool words) {
    if (!words) return " = " + std::to_string(write.data[0] & 1);
    constexpr int kShown = 4;
    std::string text = " =";
    // Each word is built from two bytes, low byte first. For data {7,0,8,0} with a count of 2 this
    // gives " = 7, 8". A count of 0 still shows one word, and a count of 6 shows four words
    // followed by ", ...".
    for (int k = 0; k < std::min(std::max(write.count, 1), kShown); ++k) {
        const auto at = static_cast<std::size_t>(2 * k);
        text += (k ? ", " : " ") + std::to_string(write.data[at] | write.data[at + 1] << 8);
    }
    return write.count > kShown ? text + ", ..." : text;
}

}  // namespace sim
