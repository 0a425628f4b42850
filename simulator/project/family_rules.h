#pragma once
// What the exchange knows of a PLC family beyond the four driver calls: how to get round requests a
// station refuses, how much one write request may carry, and which areas it reads in blocks that
// cover several poll entries. A family's row (plc_family.h) names its rules; a family without any is
// served as the driver builds its requests, one entry a request.

#include <string>

namespace sim {

// An area whose neighbouring entries of one station are read with one request.
struct BlockReadArea {
    const char* area = nullptr;
    int perRequest = 0;      // the most addresses one read request covers
    int bitsPerAddress = 0;  // what one address costs in the reply: 16 for a register, 1 for a bit
    // What an entry read alone covers is rounded to this many addresses (the driver reads bits in
    // blocks of 16, the bits of a register as the whole register) ...
    int quantum = 1;
    // ... and its start is rounded down to it as well (the bits of a register start at its bit 0).
    bool alignStart = false;
};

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
    // time for the rest of the run. The same exception to a block of several entries (blockReads)
    // splits it: its entries are read one request each for the rest of the run.
    const char* blockAreas[2] = {nullptr, nullptr};
    int blockSize = 0;
    int blockRefused = 0;
    // The most words and bits one write request carries; a longer write is sent in parts. 0: any.
    int maxWriteWords = 0;
    int maxWriteBits = 0;
    // Areas read in blocks of several entries. A gap of unused addresses between two entries is read
    // along when its bytes cost less line time than `requestBytes`, what a second request costs on
    // the line beyond its values (request, reply header and check, the silences between frames).
    BlockReadArea blockReads[6] = {};
    int requestBytes = 0;

    bool IsBlockArea(const std::string& area) const;
    // The block-read row of `area`, or nullptr when its entries are read one a request.
    const BlockReadArea* BlockReadOf(const std::string& area) const;
};

// The rules of the Modbus family.
extern const FamilyRules kModbusRules;

}  // namespace sim
