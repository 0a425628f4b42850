#include "simulator/project/family_rules.h"

#include "simulator/project/modbus_codes.h"

namespace sim {

// Modbus RTU (protocol 19): FC22 refused with exception 1 (illegal function), a block of 16 coils or
// inputs refused with exception 2 (illegal data address), FC16 up to 123 registers and FC15 up to
// 1968 coils per request. Reads cover up to 125 registers (FC03, FC04) or 2000 bits (FC01, FC02; the
// bits of registers are 125 registers of 16). A second read request costs 20 characters of line time
// beyond its values: 8 of request, 5 of reply header and CRC, 2 x 3.5 of silence; a gap of up to 9
// registers or 159 bits is cheaper read along.
constexpr FamilyRules kModbusRules = {
    .bitOfRegisterArea = "4x_Bit",
    .registerArea = "4x",
    .bitsPerRegister = 16,
    .bitWriteRefused = modbus::kIllegalFunction,
    .blockAreas = {"0x", "1x"},
    .blockSize = 16,
    .blockRefused = modbus::kIllegalDataAddress,
    .maxWriteWords = 123,
    .maxWriteBits = 1968,
    .blockReads =
        {
            // area, per request, bits per address, quantum, start aligned
            {"4x", 125, 16, 1, false},
            {"3x", 125, 16, 1, false},
            {"0x", 2000, 1, 16, false},
            {"1x", 2000, 1, 16, false},
            {"4x_Bit", 2000, 1, 16, true},
            {"3x_Bit", 2000, 1, 16, true},
        },
    .requestBytes = 20,
};

bool FamilyRules::IsBlockArea(const std::string& area) const {
    for (const char* name : blockAreas)
        if (name && area == name) return true;
    return false;
}

const BlockReadArea* FamilyRules::BlockReadOf(const std::string& area) const {
    for (const BlockReadArea& row : blockReads)
        if (row.area && area == row.area) return &row;
    return nullptr;
}

}  // namespace sim
