#pragma once
// The session written as a headless script while --record asks for it.

#include <QImage>
#include <fstream>
#include <optional>
#include <string>

#include "simulator/hosts/visual/recorded_checkpoints.h"
#include "simulator/session/session_recorder.h"

namespace sim {

class Panel;
class Plant;

class Recording {
  public:
    // False (said on stderr) when the file cannot be written; nothing to do without a path.
    bool Open(const std::string& path);
    // Records what `panel` does from now on. With a plant model running, the head names its file and
    // its registers get no final values.
    void Attach(Panel& panel, const Plant* plant);
    // Writes the final register values; before the panel goes.
    void Detach() { m_recorder.reset(); }
    // Whether a session is being recorded now.
    bool Active() const { return m_recorder.has_value(); }
    // Writes `picture` as a baseline beside the recording and its expect-screenshot line; false with the
    // reason when it cannot.
    bool Checkpoint(const QImage& picture, std::string& error);

  private:
    std::ofstream m_file;
    std::optional<RecordedCheckpoints> m_checkpoints;
    std::optional<SessionRecorder> m_recorder;
};

}  // namespace sim
