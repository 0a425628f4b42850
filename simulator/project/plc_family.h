#pragma once
// Each PLC family the panel talks to online, as one row with named fields: its protocol number, the
// driver library of each model, the bit areas its poll list reads in whole blocks, the
// exchange's rules for it (block reads, write sizes, the refusals it gets round) and how its frames
// travel. Every question about a family is asked of its row; a protocol without a row has no driver,
// and online simulation does not support it.

#include <cstdint>
#include <span>
#include <string_view>

#include "simulator/project/family_rules.h"

namespace sim {

// The driver library of a model.
struct DriverRow {
    static constexpr int kAnyModel = -1;
    int model;  // kAnyModel: every model not listed before it
    const char* file;
    int turnsPerRequest;
    int replyDelayMs;
};

// A bit area the poll list reads in whole blocks of `blockSize` addresses.
struct GroupedArea {
    std::string_view area;
    std::uint32_t blockSize;
};

// The grouped areas of a model, in the order they are grouped.
struct ModelGrouping {
    int model;  // DriverRow::kAnyModel: every model not listed before it
    std::span<const GroupedArea> areas;
};

// How a family's requests and replies look on the line, which also says how the comm log decodes them.
enum class Framing {
    Own,  // the driver's own frames, carried as they are (a serial line, tcp:HOST:PORT), logged as bytes
    ModbusRtu,  // Modbus RTU frames: a Modbus TCP link carries them in MBAP, the comm log decodes them
};

struct PlcFamily {
    int protocol;
    std::span<const DriverRow> drivers = {};
    std::span<const ModelGrouping> grouping = {};
    const FamilyRules* rules = nullptr;  // nullptr: the driver's requests, one entry a request
    Framing framing = Framing::Own;

    // The driver of `model`, or nullptr when the family has none for it.
    const DriverRow* DriverOf(int model) const;
    // The areas the poll list of `model` groups; empty: the list stays as built.
    std::span<const GroupedArea> GroupingOf(int model) const;
    // The exchange's rules; an empty set for a family without any.
    const FamilyRules& Rules() const;
};

// The row of protocol `protocol`, or nullptr.
const PlcFamily* FindPlcFamily(int protocol);

// The driver of (`protocol`, `model`), or nullptr when online simulation does not support that PLC.
const DriverRow* FindDriverRow(int protocol, int model);
// The exchange's rules of `protocol`; an empty set for a family without a row or without rules.
const FamilyRules& RulesFor(int protocol);

}  // namespace sim
