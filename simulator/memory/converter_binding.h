#pragma once
// Run-time binding of the three converter libraries (Areamap.dll, Addrmap.dll, Regpeek.dll), looked
// for in a list of folders in order (the program's own folder first, as the program passes it).
//
// A library that cannot be loaded from any of them, or that lacks its export, counts as missing: its
// entry point is never called and every call yields its fallback. It is said once, at the first call
// that needs it: the message box below, and a line on stderr naming the file and the folders looked
// in (MissingLibraries() keeps those lines for the run). A missing library is not looked for again.
// Loaded libraries are kept for the run by default; PerCall loads and releases the library around
// every call, which gives the same results and exists to measure the difference.
//
// Thread-safe: the window thread resolves and reads registers while the exchange thread converts area
// names of PLC replies.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/memory/panel_memory.h"

namespace sim {

class ConverterBinding {
  public:
    enum class Loading { Cached, PerCall };

    static constexpr std::string_view kMissingMessage =
        "Missing files, please re-install the Korvane software!";
    // Fallbacks of a missing library: a one-character area that matches no area name, and index 1.
    static constexpr std::string_view kMissingArea = "?";
    static constexpr int kMissingIndex = 1;

    // Shows a failure to the user. Called on whichever thread made the call; the owner routes it to
    // the window thread.
    using Report = std::function<void(const std::string& message)>;

    // `folder` holds the libraries ("." is the working folder); `moreFolders` are looked in after it.
    explicit ConverterBinding(Report report, std::string folder = ".", Loading loading = Loading::Cached,
                              std::vector<std::string> moreFolders = {});
    ~ConverterBinding();
    ConverterBinding(const ConverterBinding&) = delete;
    ConverterBinding& operator=(const ConverterBinding&) = delete;

    // Areamap.dll: the panel area of a PLC register; "" for a register the family does not have.
    std::string ConverStr(const std::string& registerName, int protocol, int model);

    // Addrmap.dll: the register's index within its area; conv::kNoIndex (-1) when none.
    int Addrmap(const std::string& registerName, const std::string& addressText, int protocol, int model);

    // Regpeek.dll: copies the register's value into ValueScratch at `scratchOffset`. An empty register
    // name reads nothing and loads nothing. Returns false when the library is missing (nothing read).
    bool Valuate(PanelMemory& memory, const std::string& registerName, std::int32_t index,
                 std::int32_t scratchOffset, int format, int protocol, int model);

    // Looks in `folder`, then `moreFolders`, from now on: the libraries loaded so far are released and
    // every library, missing or not, is looked for afresh at its next call (a new start of the panel).
    // Not while another thread calls into the binding.
    void Rebind(std::string folder, std::vector<std::string> moreFolders = {});

    // Looks for all three libraries now (a project check does); false when one is missing, which is
    // said as at a call.
    bool FindAll();
    // One line for each library found missing so far: its file and the folders looked in.
    std::vector<std::string> MissingLibraries() const;

  private:
    struct Library {
        const char* file;
        const char* symbol;
        void* handle = nullptr;
        void* entry = nullptr;
        bool missing = false;  // not found: said once, not looked for again
    };

    // Runs `call` with the library's entry point, loading the library as the mode says. Reports a
    // missing library and returns false without running `call`.
    template <typename Fn, typename Call>
    bool WithEntry(Library& library, Call&& call);

    bool Open(const Library& library, void*& handle, void*& entry) const;
    // Unloads the three libraries and forgets whether each was missing.
    void ReleaseAll();
    // Says the first time that `library` is missing.
    void ReportMissing(Library& library);

    Report m_report;
    std::vector<std::string> m_folders;
    const Loading m_loading;
    mutable std::mutex m_mutex;  // guards the cached handles and entries, the missing flags and lines
    std::vector<std::string> m_missingLines;
    Library m_areamap;
    Library m_addrmap;
    Library m_regpeek;
};

}  // namespace sim
