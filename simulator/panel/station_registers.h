#pragma once
// The PLC registers of a project's parts by station. The panel memory keeps one value per register of
// a link, whatever the station: a register read from two stations of one link would show either
// station's value, so such a project is refused online and reported by the project check. A register
// on station 0 (broadcast) is never answered, so it is never read either.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/memory/register_address.h"

namespace sim {

class PanelRuntime;

// A PLC register a part reads: its address, the memory units it covers (words of a word area, one bit
// of a bit area) and where the part names it ("screen N, OBJECT, line L").
struct PartRegister {
    RegisterAddress address;
    std::int32_t units = 1;
    std::string where;
};

// Every PLC register (links 1 and 2) the parts of every page read, the bits of display conditions
// included, in page and object order; registers that resolve to no memory area are left out.
std::vector<PartRegister> ProjectPlcRegisters(PanelRuntime& panel);

// Two parts reading memory units of one register from two stations of one link.
struct StationClash {
    PartRegister first;   // the first part seen reading it
    PartRegister second;  // a later part reading it from another station
};

// The clashes among `registers`, one per later register that overlaps one of another station;
// registers on station 0 take no part (they are never read).
std::vector<StationClash> FindStationClashes(const std::vector<PartRegister>& registers);

// "screen 1, Lamp, line 45: register 0x 5 on link 1 is read from station 2 here and from station 1
// by screen 0, Lamp, line 45; the panel keeps one value per register, so it would show either".
std::string DescribeClash(const StationClash& clash);

// The station of the parts that read the memory units [index, index + units) of `area` on `link`;
// nothing when no part reads them (or only from station 0).
std::optional<std::int32_t> StationReading(const std::vector<PartRegister>& registers, std::int32_t link,
                                           Area area, std::int32_t index, std::int32_t units = 1);

}  // namespace sim
