#pragma once
// What the exchange knows of a PLC family beyond the four driver calls: how to get round requests a
// station refuses, and how much one write request may carry. Only the families listed have rules;
// every other family is served as the driver builds its requests.

#include <string>

namespace sim {

struct FamilyRules {
    // A bit of a register written on its own (Modbus: "4x_Bit", FC22). A station that refuses it with
    // `bitWriteRefused` gets, for the rest of the run, a read of the register (`registerArea`, bit b of
    // register w at index bitsPerRegister * w + b) and a write of the whole register instead.
    const char* bitOfRegisterArea = nullptr;
    const char* registerArea = nullptr;
    int bitsPerRegister = 16;
    int bitWriteRefused = 0;
    // Bit areas the driver reads in blocks of `blockSize` from a grouped entry. A station that
    // refuses a block with `blockRefused` (it has fewer bits) gets the block's bits read one at a
    // time for the rest of the run.
    const char* blockAreas[2] = {nullptr, nullptr};
    int blockSize = 0;
    int blockRefused = 0;
    // The most words and bits one write request carries; a longer write is sent in parts. 0: any.
    int maxWriteWords = 0;
    int maxWriteBits = 0;

    bool IsBlockArea(const std::string& area) const;
};

// The rules of protocol `protocol`; an empty set for a family without any.
const FamilyRules& RulesFor(int protocol);

}  // namespace sim
