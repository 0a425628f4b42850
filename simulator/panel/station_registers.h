#pragma once
// The PLC registers of a project by station. The panel keeps one value per link, station and register
// for the registers several stations use, and a plain cell for the others; this finds which is which
// from what the project names. A register on station 0 (broadcast) is never answered, so it is never
// read either: the project check reports it.

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/memory/register_address.h"

namespace engine {
class View;
}

namespace sim {

class PanelRuntime;
class ValueAccess;
struct ProjectTables;

// A project's registers as the panel reads them: every page of its drawing, the tables its parts are
// evaluated with, and the value access that resolves them (with the memory's station images behind it).
struct ProjectRegisters {
    const engine::View& view;
    const ProjectTables& tables;
    ValueAccess& access;
};

// A PLC register a part reads: its address, the memory units it covers (words of a word area, bits of
// a bit area) and where the part names it ("screen N, OBJECT, line L").
struct PartRegister {
    RegisterAddress address;
    std::int32_t units = 1;
    std::string where;
};

// Every PLC register (links 1 and 2) the parts of every page read, the bits of display conditions
// included, in page and object order; registers that resolve to no memory area are left out.
std::vector<PartRegister> ProjectPlcRegisters(const ProjectRegisters& project);

// Tells the memory's station images (memory/station_images.h) every PLC cell the project names with
// its station: the registers of every part on every page with their display-condition bits, the
// recipe table's references and the data transfers' ends. A register several stations use gets one
// value per station from then on. Called at start, before the memory is cleared; a page not read yet
// is known from its outline in the file's index and stays unread.
void DeclareStationCells(PanelRuntime& panel);

}  // namespace sim
