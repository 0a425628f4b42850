#pragma once
// A register as a person types it: "NAME ADDRESS [FORMAT] [@STATION]" ("LW 100", "LB 5", "4x 7 s32 @2",
// "D 10@2"). The register window and the plant model both name registers this way; this is the one
// parser, the one check of a register against its area, and the one read and write of its value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "simulator/memory/register_address.h"
#include "simulator/memory/station_images.h"

namespace sim {

class ValueAccess;
struct ProjectRegisters;

// A register resolved to its memory cell, with the data format its value is read and written in.
struct TypedRegister {
    AddressGroup group;       // as typed: the link and station taken, the name in the spelling that resolved
    int format = 0;           // data format code 0..7; 7 for a bit area
    RegisterAddress address;  // where it lives in the panel memory
};

// The format names: u16, u32, s16, s32, bcd16, bcd32, float (also f32) and bit. The name a code
// shows, and the code of a name (-1 when unknown).
const char* RegisterFormatName(int format);
int RegisterFormatCode(std::string_view name);

// Parses `text` typed on `link`. Without a format a bit area is a bit and a word area an unsigned
// 16-bit word; `format`, when not empty, is the format given apart from the text (the text may then
// name none, or the same). A PLC register without a station goes to the station the project's parts
// read it from, else to the first station they use on that link (1 when none does); when several
// stations use it the text must name one ("4x 10@2", "4x 10 @2"). The register's
// name decides the link when `link` does not know it ("4x 7" on link 0 goes to the first PLC link that
// knows 4x), in any case ("lw 7"). Nothing, with the reason in `error`, for a text of another shape, a
// name no link knows, an address outside the area, a format that does not fit the area, or no station
// for a register several stations use (the message lists them).
std::optional<TypedRegister> ParseRegisterText(const ProjectRegisters& project, int link,
                                               const std::string& text, std::string* error,
                                               std::string_view format = {});

// Resolves `group` and checks it in `format` (-1: the area's default): the link exists, a panel address
// is decimal, the name has a bit or word area, the format fits the area and the value lies inside it.
std::optional<TypedRegister> CheckRegister(ValueAccess& access, const AddressGroup& group, int format,
                                           std::string* error);

// A PLC cell several stations use is named with its station wherever a person or a script names it
// ("D 10@2", "4x 10@2"); a cell one station uses keeps its plain name ("D 10").
//
// The station a name given as `name` (for the messages) means for `units` cells of `area` from `index`:
// `user` is set for cells several stations share, to the user on the station named; nothing for plain
// cells. False, with the reason, for a plain name of a shared cell (the message lists the stations), or
// a station that does not use the cells.
bool NamedStation(const StationImages& images, const std::string& name, Area area, std::int32_t index,
                  std::int32_t units, std::optional<std::int32_t> station, std::optional<StationKey>& user,
                  std::string* error);
// `name` as people see it: with "@S" when the cell is shared and `station` is given.
std::string StationName(const std::string& name, std::optional<std::int32_t> station);
// "10@2" is the address "10" on station 2: the address and the station; nothing but the address when
// the word names no station, and `bad` set when the station is no number 0..255.
std::pair<std::string, std::optional<std::int32_t>> SplitStation(const std::string& word, bool& bad);

// The memory units a register's value covers: 1 for a bit, 1 or 2 words.
std::int32_t RegisterUnits(const TypedRegister& reg);

// The register's value as its format reads it (a bit as 0 or 1), its station's when several use it.
double ReadRegisterValue(ValueAccess& access, const TypedRegister& reg);

// Writes `value` the way a numeric input writes an entry: a bit takes 0 or 1; a word value must lie
// inside its format's range and is rounded to a whole number (halves away from zero) unless the format
// is float; into memory and, online for a PLC register, also a write request. `shown` is the value as
// the messages name it. False, with the reason, when the value is refused. A register several stations
// use is written in its station's cell.
bool WriteRegisterValue(ValueAccess& access, const TypedRegister& reg, double value, const std::string& shown,
                        std::string* error);

}  // namespace sim
