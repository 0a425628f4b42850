// plcaddr: runs the address-text plug-ins from the command line, one result per line on stdout (the
// commands are in kHelp below). Bad arguments print the usage line on stderr and exit 2; a plug-in that
// cannot be loaded exits 1.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/include/plcaddr_plugins.h"
#include "tools/plcaddr/plugin_loader.h"

namespace {

// Exit statuses 2 and 1 match the "Exit status" section of kHelp; a successful command returns 0
// directly.
constexpr int kBadArguments = 2;
constexpr int kNoPlugin = 1;
// Upper bound for ROWS. ParseRows rejects anything above it, which also caps the int32 vector that
// ParseTypes allocates with one entry per row.
constexpr int32_t kMaxRows = 1000000;

// Prints the one-line synopsis and returns 2, so every parse failure can end with `return
// Usage();`.
int Usage() {
    std::fputs(
        "usage: plcaddr indexer PROTOCOL MODEL AREA TEXT | renamer PROTOCOL MODEL AREA | "
        "stepper PLC PROTOCOL MODEL AREA START STEP COUNTER [LAST] | cellfill PLC PROTOCOL MODEL AREA TEXT "
        "ROWS | "
        "groupfill PLC PROTOCOL MODEL AREA TEXT ROWS TYPE1,TYPE2,...\n",
        stderr);
    return kBadArguments;
}

// The whole help, which is also the manual page (packaging/help_to_man).
constexpr const char* kHelp =
    "usage: plcaddr indexer PROTOCOL MODEL AREA TEXT\n"
    "       plcaddr renamer PROTOCOL MODEL AREA\n"
    "       plcaddr stepper PLC PROTOCOL MODEL AREA START STEP COUNTER [LAST]\n"
    "       plcaddr cellfill PLC PROTOCOL MODEL AREA TEXT ROWS\n"
    "       plcaddr groupfill PLC PROTOCOL MODEL AREA TEXT ROWS TYPE1,TYPE2,...\n"
    "       plcaddr --help\n"
    "\n"
    "Runs the address-text plug-ins of the panel design tool, one result per line on standard output.\n"
    "PROTOCOL and MODEL choose the PLC, AREA its register area; PLC 1 or 2 puts them into that\n"
    "connection record.\n"
    "\n"
    "Commands:\n"
    "  indexer    the index of address TEXT in AREA, or \"none\"\n"
    "  renamer    the converted name of AREA (an empty line for an empty result)\n"
    "  stepper    the address START stepped by STEP, or \"unchanged\"; then counter=N and, when\n"
    "             LAST is given or the slot changed, last=N\n"
    "  cellfill   \"ROW TEXT\" for every cell of ROWS rows filled from TEXT\n"
    "  groupfill  likewise, with the row types from row 1 on, comma-separated (missing ones count 0)\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  a plug-in cannot be loaded\n"
    "  2  bad arguments (the usage line is printed on standard error)\n"
    "\n"
    "Environment:\n"
    "  PLCADDR_PLUGIN_DIR  the folder of the plug-ins, instead of PREFIX/lib/hmisim/plugins or the\n"
    "                      program's own folder\n";

// Accepts only a whole decimal int32: from_chars must consume every character, so "12x", " 12" and
// "+12" fail, and an out-of-range value fails with result_out_of_range. A leading minus is
// accepted.
bool ParseInt(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseRows(std::string_view text, int32_t& rows) {
    return ParseInt(text, rows) && rows >= 0 && rows <= kMaxRows;
}

// Builds `rows` entries, all 0, and writes the comma-separated types from index 1 on; index 0 is
// never written. Types past the last row are still parsed but dropped. Example: rows 3, "5,7,9"
// gives {0,5,7}. An empty TEXT leaves all zeros and succeeds; "5,,7" fails on the empty item.
bool ParseTypes(std::string_view text, int32_t rows, std::vector<int32_t>& types) {
    types.assign(static_cast<size_t>(rows), 0);
    size_t row = 1;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        int32_t type = 0;
        // For the last item `comma` is npos, so substr takes the rest of the text.
        if (!ParseInt(text.substr(0, comma), type)) return false;
        if (row < types.size()) types[row] = type;
        ++row;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) return false;  // a trailing comma
    }
    return true;
}

// Casts the export to the plug-in's function type. The handle stays owned by `library`, so the
// pointer is valid only while that object lives; every caller declares it in the same scope as the
// call. On failure the loader's message goes to stderr and null is returned.
template <typename Function>
Function* Load(PluginLibrary& library, const char* name) {
    std::string error;
    void* entry = library.Open(name, error);
    if (!entry) std::fprintf(stderr, "plcaddr: %s\n", error.c_str());
    return reinterpret_cast<Function*>(entry);
}

// args are PROTOCOL MODEL AREA TEXT, but the plug-in takes TEXT first and AREA last.
int RunIndexer(char** args) {
    int32_t protocol = 0, model = 0;
    if (!ParseInt(args[0], protocol) || !ParseInt(args[1], model)) return Usage();
    PluginLibrary library;
    auto* function = Load<decltype(indexer)>(library, "indexer");
    if (!function) return kNoPlugin;
    const int32_t index = function(args[3], protocol, model, args[2]);
    if (index == PLCADDR_NO_INDEX) {
        std::puts("none");
    } else {
        std::printf("%d\n", index);
    }
    return 0;
}

int RunRenamer(char** args) {
    int32_t protocol = 0, model = 0;
    if (!ParseInt(args[0], protocol) || !ParseInt(args[1], model)) return Usage();
    PluginLibrary library;
    auto* function = Load<decltype(renamer)>(library, "renamer");
    if (!function) return kNoPlugin;
    // The plug-in returns the full length of the name whatever the buffer size. When that length
    // leaves no room for the terminator, the buffer is grown and the call repeated; for example, a
    // 100-character name returns 100, so the second call gets 101 bytes.
    std::vector<char> result(64);
    const size_t length = function(args[2], protocol, model, result.data(), result.size());
    if (length >= result.size()) {
        result.resize(length + 1);
        function(args[2], protocol, model, result.data(), result.size());
    }
    std::puts(result.data());
    return 0;
}

// args are PLC PROTOCOL MODEL AREA START STEP COUNTER [LAST]; START is handed over as text and
// never parsed here, and an 8th argument means LAST was given.
int RunStepper(char** args, int count) {
    int32_t plc = 0, protocol = 0, model = 0, step = 0, counter = 0;
    int32_t last = 0;
    const bool lastGiven = count == 8;
    if (!ParseInt(args[0], plc) || !ParseInt(args[1], protocol) || !ParseInt(args[2], model) ||
        !ParseInt(args[5], step) || !ParseInt(args[6], counter) || (lastGiven && !ParseInt(args[7], last))) {
        return Usage();
    }
    PluginLibrary library;
    auto* function = Load<decltype(stepper)>(library, "stepper");
    if (!function) return kNoPlugin;

    // Links start zeroed; only a PLC of 1 or 2 fills its own slot, and any other PLC value leaves
    // every link zero.
    PlcLink links[PLCADDR_LINK_COUNT] = {};
    if (plc == 1 || plc == 2) links[plc].protocol = protocol, links[plc].model = model;
    // The entry starts with a text no address can have, so an entry left alone is recognised.
    static constexpr char kUntouched[] = "\x01";
    // The output buffer gets START's length plus 64 bytes of room and is primed with kUntouched,
    // so that if the plug-in writes nothing the comparison below still finds that text.
    std::vector<char> buffer(std::strlen(args[4]) + 64);
    std::memcpy(buffer.data(), kUntouched, sizeof kUntouched);
    PlcText output{buffer.data(), buffer.size()};
    // LAST, or 0 when not given, goes in as a one-element array that the plug-in may update. It is
    // printed when given or when the plug-in changed it.
    int32_t lastValues[1] = {last};
    function(&output, links, &counter, lastValues, plc, args[3], args[4], step, 0, 0);

    std::puts(std::strcmp(buffer.data(), kUntouched) == 0 ? "unchanged" : buffer.data());
    std::printf("counter=%d\n", counter);
    if (lastGiven || lastValues[0] != last) std::printf("last=%d\n", lastValues[0]);
    return 0;
}

// Grid callback: the context is the FILE* the grid was built with (stdout), and the column is
// ignored, so each cell prints as "ROW TEXT".
void PrintCell(void* context, int32_t row, int32_t /*column*/, const char* text) {
    std::fprintf(static_cast<FILE*>(context), "%d %s\n", row, text);
}

// args are PLC PROTOCOL MODEL AREA TEXT ROWS, plus TYPES for groupfill. Every argument is checked
// before a plug-in is loaded, so a bad command line exits 2 without touching a library.
int RunFill(char** args, bool group) {
    int32_t plc = 0, protocol = 0, model = 0, rows = 0;
    std::vector<int32_t> types;
    if (!ParseInt(args[0], plc) || !ParseInt(args[1], protocol) || !ParseInt(args[2], model) ||
        !ParseRows(args[5], rows) || (group && !ParseTypes(args[6], rows, types))) {
        return Usage();
    }
    PlcLink links[PLCADDR_LINK_COUNT] = {};
    if (plc == 1 || plc == 2) links[plc].protocol = protocol, links[plc].model = model;
    AddressRecord record{};
    record.plcNumber = plc;
    record.addressText = args[4];
    record.areaName = args[3];
    PlcGrid grid{stdout, PrintCell};

    PluginLibrary library;
    if (group) {
        auto* function = Load<decltype(groupfill)>(library, "groupfill");
        if (!function) return kNoPlugin;
        function(&grid, links, &record, types.data(), rows, 0);
    } else {
        auto* function = Load<decltype(cellfill)>(library, "cellfill");
        if (!function) return kNoPlugin;
        function(&grid, links, &record, rows, 0);
    }
    return 0;
}

}  // namespace

// Dispatch needs both a known command and its exact argument count; a known command with the wrong
// count gets the usage. "--help" counts only on its own, exiting 1 if writing the help fails.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if (command == "--help" && argc == 2) return std::fputs(kHelp, stdout) < 0;
    char** args = argv + 2;
    const int count = argc - 2;
    if (command == "indexer" && count == 4) return RunIndexer(args);
    if (command == "renamer" && count == 3) return RunRenamer(args);
    if (command == "stepper" && (count == 7 || count == 8)) return RunStepper(args, count);
    if (command == "cellfill" && count == 6) return RunFill(args, false);
    if (command == "groupfill" && count == 7) return RunFill(args, true);
    return Usage();
}
