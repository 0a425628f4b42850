/*
 * Writes a session as a headless script. Open truncates the file and prepares checkpoints beside
 * it. Attach starts a recorder on a started panel with the project name, the local time and any
 * running plant's file name. Checkpoint adds a baseline through that recorder. Without a path
 * nothing is opened, so Attach does nothing and Checkpoint refuses.
 */
#include "simulator/app/recording.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "simulator/panel/panel.h"
#include "simulator/plant/plant.h"

namespace sim {

bool Recording::Open(const std::string& path) {
    if (path.empty()) return true;
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) std::fprintf(stderr, "hmisim: cannot write the recording %s\n", path.c_str());
    m_checkpoints.emplace(path);
    return static_cast<bool>(m_file);
}

void Recording::Attach(Panel& panel, const Plant* plant) {
    if (!m_file.is_open() || !panel.Started()) return;
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", std::localtime(&now));
    const bool planted = plant && plant->Running();
    m_recorder.emplace(panel, m_file, std::filesystem::path(panel.Options().projectPath).filename().string(), date,
                       planted ? std::filesystem::path(plant->Path()).filename().string() : "");
    // Registers the plant wrote are left out of the recording.
    if (planted)
        m_recorder->LeaveOut([plant](Area area, std::int32_t index) { return plant->Wrote(area, index); });
}

}  // namespace sim

namespace sim {

bool Recording::Checkpoint(const QImage& picture, std::string& error) {
    if (!m_recorder || !m_checkpoints) {
        error = "no session is being recorded";
        return false;
    }
    return m_checkpoints->Add(picture, *m_recorder, error);
}

}  // namespace sim
