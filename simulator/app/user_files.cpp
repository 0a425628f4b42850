/*
 * Places per-user files. `UserStateFolder` picks the folder from the environment. `UserWatchFile`
 * names a file in it from the project's stem and an FNV-1a hash of the project's normalised
 * absolute path. It creates the folder and seeds the file from the copy beside the project, and
 * falls back to that copy's path when there is no folder.
 */
#include "simulator/app/user_files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "simulator/session/watch_list.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// FNV-1a: a short, stable name for a path, the same in every run and version.
std::uint32_t PathHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

std::string UserStateFolder() {
    // XDG_STATE_HOME counts only when it is absolute (starts with '/'); a relative value falls
    // through to HOME.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') return std::string(state) + "/hmisim";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/hmisim";
    return "";
}

std::string UserWatchFile(const std::string& projectPath) {
    const std::string beside = WatchList::PathFor(projectPath);
    const std::string folder = UserStateFolder();
    if (folder.empty()) return beside;
    std::error_code ignored;
    // Normalising makes "/demo/./x.prj" and "/demo/x.prj" hash alike, so one project gets one
    // file.
    const fs::path absolute = fs::absolute(projectPath, ignored).lexically_normal();
    char hash[9];
    // Eight lowercase hex digits and the terminator fill the 9-byte buffer exactly.
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(PathHash(absolute.string())));
    const fs::path file = fs::path(folder) / (absolute.stem().string() + "-" + hash + ".watch.json");
    fs::create_directories(folder, ignored);
    // Copied only while no user file exists, so a later run never overwrites the user's table;
    // copy and create errors are ignored and the path is still returned.
    if (!fs::exists(file, ignored) && fs::exists(beside, ignored)) fs::copy_file(beside, file, ignored);
    return file.string();
}

}  // namespace sim
