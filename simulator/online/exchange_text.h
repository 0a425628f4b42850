#pragma once
// How the exchange names what it does, in the comm log, the dropped writes and the status window.

#include <cstdint>
#include <string>

#include "simulator/memory/write_queue.h"
#include "simulator/online/link_policy.h"

namespace sim {

// "exception 2 (illegal data address)": a Modbus exception code with its name.
std::string ExceptionText(int code);
// Why a request was given up after its retries.
const char* GiveUpReason(Outcome outcome);
// "4x 10 at station 1".
std::string Operand(const std::string& area, std::int32_t address, int station);
// What a write would have set, for a user to know it again: " = 7", " = 1" (a bit), " = 7, 8, ..."
// (the first words of several).
std::string WrittenValue(const WriteRequest& write, bool words);

}  // namespace sim
