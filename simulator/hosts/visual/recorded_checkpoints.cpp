/*
 * Saves each checkpoint's picture as a numbered PNG beside the recording and has the recorder note
 * its name; only saved pictures are counted.
 */
#include "simulator/hosts/visual/recorded_checkpoints.h"

#include <filesystem>

#include "simulator/session/session_recorder.h"

namespace sim {

bool RecordedCheckpoints::Add(const QImage& picture, SessionRecorder& recorder, std::string& error) {
    const std::filesystem::path recording(m_recording);
    // For "/s/run.script" after two checkpoints the name is "run-3.png", written in "/s".
    const std::string name = recording.stem().string() + "-" + std::to_string(m_count + 1) + ".png";
    const std::filesystem::path baseline = recording.parent_path() / name;
    if (!picture.save(QString::fromStdString(baseline.string()), "PNG")) {
        error = "cannot write the checkpoint " + baseline.string();
        return false;
    }
    // The count moves only after a successful save, so a failed write leaves its number for the
    // next checkpoint.
    ++m_count;
    recorder.Checkpoint(name);
    return true;
}

}  // namespace sim
