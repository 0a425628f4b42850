/*
 * Loads each converter library on demand from the first folder in m_folders where both the file
 * and its export are found, and calls it through WithEntry. WithEntry either keeps the handle for
 * the run or opens and closes it around each call. The three conversions pass WithEntry a lambda
 * and start from a fallback value, which stays in place when the library is missing. The missing
 * flags and lines are kept under m_mutex, and Rebind and the destructor release everything through
 * ReleaseAll.
 */
#include "simulator/memory/converter_binding.h"

#include <dlfcn.h>

#include <cstdio>

#include "converters/include/plc_converters.h"

namespace sim {

ConverterBinding::ConverterBinding(Report report, std::string folder, Loading loading,
                                   std::vector<std::string> moreFolders)
    : m_report(std::move(report)),
      m_folders(std::move(moreFolders)),
      m_loading(loading),
      m_areamap{conv::kAreamapFile, conv::kConverStrSymbol},
      m_addrmap{conv::kAddrmapFile, conv::kAddrmapSymbol},
      m_regpeek{conv::kRegpeekFile, conv::kValuateSymbol} {
    // The main folder goes in front so it is searched before moreFolders; Rebind builds the list
    // the same way.
    m_folders.insert(m_folders.begin(), std::move(folder));
}

ConverterBinding::~ConverterBinding() {
    ReleaseAll();
}

void ConverterBinding::ReleaseAll() {
    for (Library* library : {&m_areamap, &m_addrmap, &m_regpeek}) {
        if (library->handle) dlclose(library->handle);
        library->handle = nullptr;
        library->entry = nullptr;
        // Clearing missing lets the next call search again, which Rebind relies on.
        library->missing = false;
    }
}

void ConverterBinding::Rebind(std::string folder, std::vector<std::string> moreFolders) {
    std::lock_guard guard(m_mutex);
    ReleaseAll();
    m_missingLines.clear();
    m_folders = std::move(moreFolders);
    m_folders.insert(m_folders.begin(), std::move(folder));
}

bool ConverterBinding::Open(const Library& library, void*& handle, void*& entry) const {
    for (const std::string& folder : m_folders) {
        const std::string path = folder + "/" + library.file;
        // RTLD_NOW resolves every symbol at load time, so a library with unresolved imports fails
        // here and the next folder is tried; RTLD_LOCAL keeps its symbols from serving later
        // loads.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        entry = dlsym(handle, library.symbol);
        if (entry) return true;
        // A file that loads without the export is closed and the search goes on, so a later
        // folder's copy can still be used.
        dlclose(handle);
        handle = nullptr;
    }
    return false;
}

void ConverterBinding::ReportMissing(Library& library) {
    std::string line = std::string(library.file) + " cannot be loaded (looked in";
    for (std::size_t i = 0; i < m_folders.size(); ++i) line += (i ? ", " : " ") + m_folders[i];
    line += ")";
    {
        std::lock_guard guard(m_mutex);
        if (library.missing) return;
        library.missing = true;
        m_missingLines.push_back(line);
    }
    std::fprintf(stderr, "hmisim: %s\n", line.c_str());
    m_report(std::string(kMissingMessage));
}

bool ConverterBinding::FindAll() {
    bool found = true;
    for (Library* library : {&m_areamap, &m_addrmap, &m_regpeek})
        found = WithEntry<void (*)()>(*library, [](auto) {}) && found;
    return found;
}

std::vector<std::string> ConverterBinding::MissingLibraries() const {
    std::lock_guard guard(m_mutex);
    return m_missingLines;
}

template <typename Fn, typename Call>
bool ConverterBinding::WithEntry(Library& library, Call&& call) {
    if (m_loading == Loading::PerCall) {
        {
            std::lock_guard guard(m_mutex);
            if (library.missing) return false;
        }
        void* handle = nullptr;
        void* entry = nullptr;
        if (!Open(library, handle, entry)) {
            ReportMissing(library);
            return false;
        }
        call(reinterpret_cast<Fn>(entry));
        dlclose(handle);
        return true;
    }

    void* entry = nullptr;
    {
        std::lock_guard guard(m_mutex);
        // Only the first caller opens the library, under the lock; a failed open leaves entry
        // null, and ReportMissing then sets missing so later calls skip Open.
        if (!library.entry && !library.missing) Open(library, library.handle, library.entry);
        entry = library.entry;
    }
    if (!entry) {
        ReportMissing(library);
        return false;
    }
    call(reinterpret_cast<Fn>(entry));
    return true;
}

std::string ConverterBinding::ConverStr(const std::string& registerName, int protocol, int model) {
    std::string area(kMissingArea);
    // The returned text lives inside the library: copy it before a per-call release.
    WithEntry<ConverStrFn>(m_areamap, [&](ConverStrFn fn) {
        const char* name = fn(registerName.c_str(), protocol, model);
        // A null result from the library becomes an empty area.
        area = name ? name : "";
    });
    return area;
}

int ConverterBinding::Addrmap(const std::string& registerName, const std::string& addressText, int protocol,
                              int model) {
    int index = kMissingIndex;
    WithEntry<AddrmapFn>(m_addrmap, [&](AddrmapFn fn) {
        index = fn(registerName.c_str(), addressText.c_str(), protocol, model);
    });
    return index;
}

bool ConverterBinding::Valuate(PanelMemory& memory, const std::string& registerName, std::int32_t index,
                               std::int32_t scratchOffset, int format, int protocol, int model) {
    if (registerName.empty()) return true;
    return WithEntry<ValuateFn>(m_regpeek, [&](ValuateFn fn) {
        fn(memory.BaseTable(), registerName.c_str(), index, scratchOffset, format, protocol, model);
    });
}

}  // namespace sim
