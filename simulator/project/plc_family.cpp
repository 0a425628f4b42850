/*
 * Holds the fixed table of supported PLC families, keyed by protocol number, and answers lookups
 * on it. Each family row points at its driver rows and per-model grouping rows. DriverOf and
 * GroupingOf both pick a model's row with ForModel. An absent family, driver, grouping or rules
 * set falls back to nullptr, an empty span or the empty kNoRules.
 */
#include "simulator/project/plc_family.h"

namespace sim {

namespace {

constexpr int kAny = DriverRow::kAnyModel;

// Each family's drivers (specific models before an any-model row) and grouped bit areas.
constexpr DriverRow kDrivers0[] = {{0, "p00a.dll", 1, 30}, {1, "p00b.dll", 1, 30}, {2, "p00c.dll", 1, 30}};
constexpr GroupedArea kBits0[] = {{"Y", 8}, {"X", 8}, {"M", 8}, {"T", 8}, {"C", 8}};
// Model 2 of protocol 0 differs from models 0 and 1 only by the extra "S" area.
constexpr GroupedArea kBits0Model2[] = {{"Y", 8}, {"X", 8}, {"M", 8}, {"S", 8}, {"T", 8}, {"C", 8}};
constexpr ModelGrouping kGrouping0[] = {{0, kBits0}, {1, kBits0}, {2, kBits0Model2}};

constexpr DriverRow kDrivers1[] = {{0, "p01a.dll", 1, 50}};
constexpr GroupedArea kBits1[] = {{"Y", 16}, {"X", 16}, {"M", 16}, {"T", 16}, {"C", 16}};
constexpr ModelGrouping kGrouping1[] = {{0, kBits1}};

constexpr DriverRow kDrivers2[] = {{0, "p02a.dll", 1, 80}, {1, "p02b.dll", 1, 80}};
constexpr GroupedArea kBits2[] = {{"IR", 100}, {"HR", 100}, {"AR", 100}, {"LR", 100}, {"TC", 16}};
constexpr GroupedArea kBits2Model1[] = {{"DIO", 100}, {"W", 100}, {"H", 100}, {"A", 100}, {"T", 8}, {"C", 8}};
constexpr ModelGrouping kGrouping2[] = {{0, kBits2}, {1, kBits2Model1}};

constexpr DriverRow kDrivers4[] = {{0, "p04a.dll", 2, 100}};
constexpr GroupedArea kBits4[] = {{"I", 16}, {"Q", 16}, {"M", 16}, {"V_B", 16}};
constexpr ModelGrouping kGrouping4[] = {{0, kBits4}};

constexpr DriverRow kDrivers6[] = {{0, "p06a.dll", 1, 50}};
constexpr GroupedArea kBits6[] = {{"Y", 16}, {"X", 16}, {"R", 16}, {"L", 16}, {"C", 16}, {"T", 16}};
constexpr ModelGrouping kGrouping6[] = {{0, kBits6}};

// Order matters here: model 0 finds its own row first, and every other model falls through to the
// any-model row.
constexpr DriverRow kDrivers11[] = {{0, "p11a.dll", 2, 50}, {kAny, "p11b.dll", 1, 50}};
constexpr GroupedArea kBits11[] = {{"P", 16}, {"K", 16}, {"M", 16}, {"L", 16}, {"C", 8}, {"T", 8}};
constexpr ModelGrouping kGrouping11[] = {{kAny, kBits11}};

constexpr DriverRow kDrivers12[] = {{0, "p12a.dll", 1, 50}};
constexpr GroupedArea kBitsXY[] = {{"X", 16}, {"Y", 16}, {"M", 16}, {"C", 16}, {"T", 16}};
constexpr ModelGrouping kGrouping12[] = {{0, kBitsXY}};

constexpr DriverRow kDrivers13[] = {{0, "p13a.dll", 1, 50}, {1, "p13b.dll", 1, 50}};
constexpr DriverRow kDrivers17[] = {{0, "p17a.dll", 1, 50}, {1, "p17b.dll", 1, 50}};
constexpr ModelGrouping kGroupingXYAny[] = {{kAny, kBitsXY}};

// Protocol 18's row gets no grouping and no rules, so GroupingOf gives an empty span and Rules
// gives kNoRules.
constexpr DriverRow kDrivers18[] = {{0, "p18a.dll", 1, 50}};
constexpr DriverRow kDrivers19[] = {{0, "p19a.dll", 1, 50}};
constexpr GroupedArea kBitsModbus[] = {{"0x", 16}, {"1x", 16}};
constexpr ModelGrouping kGroupingModbus[] = {{kAny, kBitsModbus}};

// Protocol 18 is a Modbus family as well: its frames are Modbus RTU frames, but the exchange has no
// block-read rules for it, and its poll list is not grouped.
constexpr PlcFamily kFamilies[] = {
    {.protocol = 0, .drivers = kDrivers0, .grouping = kGrouping0},
    {.protocol = 1, .drivers = kDrivers1, .grouping = kGrouping1},
    {.protocol = 2, .drivers = kDrivers2, .grouping = kGrouping2},
    {.protocol = 4, .drivers = kDrivers4, .grouping = kGrouping4},
    {.protocol = 6, .drivers = kDrivers6, .grouping = kGrouping6},
    {.protocol = 11, .drivers = kDrivers11, .grouping = kGrouping11},
    {.protocol = 12, .drivers = kDrivers12, .grouping = kGrouping12},
    {.protocol = 13, .drivers = kDrivers13, .grouping = kGroupingXYAny},
    {.protocol = 17, .drivers = kDrivers17, .grouping = kGroupingXYAny},
    {.protocol = 18, .drivers = kDrivers18, .framing = Framing::ModbusRtu},
    {.protocol = 19,
     .drivers = kDrivers19,
     .grouping = kGroupingModbus,
     .rules = &kModbusRules,
     .framing = Framing::ModbusRtu},
};

// Has static storage, so the references that Rules and RulesFor return for a family without rules
// stay valid; its area names are null and its sizes are 0.
constexpr FamilyRules kNoRules = {};

// Returns the first row whose model matches or is kAnyModel, so an any-model row placed before a
// specific one would hide it. Rows of both DriverRow and ModelGrouping are compared against
// DriverRow::kAnyModel.
template <typename Row>
const Row* ForModel(std::span<const Row> rows, int model) {
    for (const Row& row : rows)
        if (row.model == model || row.model == DriverRow::kAnyModel) return &row;
    return nullptr;
}

}  // namespace

// For example, protocol 11 model 3 gets the p11b.dll row, while protocol 0 model 5 gets nullptr.
const DriverRow* PlcFamily::DriverOf(int model) const {
    return ForModel(drivers, model);
}

std::span<const GroupedArea> PlcFamily::GroupingOf(int model) const {
    const ModelGrouping* row = ForModel(grouping, model);
    // A model without a grouping row, or a family with no grouping at all, gets an empty span.
    return row ? row->areas : std::span<const GroupedArea>{};
}

const FamilyRules& PlcFamily::Rules() const {
    return rules ? *rules : kNoRules;
}

// A linear scan; protocols without a row, such as 3 or 5, give nullptr.
const PlcFamily* FindPlcFamily(int protocol) {
    for (const PlcFamily& family : kFamilies)
        if (family.protocol == protocol) return &family;
    return nullptr;
}

const DriverRow* FindDriverRow(int protocol, int model) {
    const PlcFamily* family = FindPlcFamily(protocol);
    return family ? family->DriverOf(model) : nullptr;
}

// Protocol 18 has a row but no rules, so it gets kNoRules just as an unknown protocol does.
const FamilyRules& RulesFor(int protocol) {
    const PlcFamily* family = FindPlcFamily(protocol);
    return family ? family->Rules() : kNoRules;
}

}  // namespace sim
