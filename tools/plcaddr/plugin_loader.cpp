/*
 * Loads a plug-in shared object by name and returns the export of the same name. Open builds
 * PluginFolder()/NAME.so and loads it with RTLD_NOW, so unresolved symbols fail at load rather
 * than at the first call. The handle is held until the destructor closes it.
 */
#include "tools/plcaddr/plugin_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

PluginLibrary::~PluginLibrary() {
    if (m_handle) dlclose(m_handle);
}

void* PluginLibrary::Open(const std::string& name, std::string& error) {
    const std::string path = PluginFolder() + "/" + name + ".so";
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + path;
        return nullptr;
    }
    void* entry = dlsym(m_handle, name.c_str());
    if (!entry) error = path + ": no entry point " + name;
    return entry;
}

std::string PluginFolder() {
    if (const char* folder = std::getenv("PLCADDR_PLUGIN_DIR"); folder && *folder) return folder;
    char self[4096];
    // readlink does not terminate the text, so only `length` bytes are used; a failure falls back
    // to the current folder.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return ".";
    const std::string program(self, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    const std::string folder = slash == std::string::npos || slash == 0 ? "/" : program.substr(0, slash);
    // Installed (PREFIX/bin/plcaddr), the plug-ins lie in PREFIX/lib/hmisim/plugins.
    const std::string installed = folder + "/../lib/hmisim/plugins";
    // The installed layout is chosen only if indexer.so is readable there.
    if (access((installed + "/indexer.so").c_str(), R_OK) == 0) return installed;
    return folder;
}
