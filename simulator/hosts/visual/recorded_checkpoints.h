#pragma once
// The checkpoints of a recorded session: each writes the panel's picture as a baseline beside the
// recording (NAME-1.png, NAME-2.png ... for NAME.script) and has the recorder write the
// expect-screenshot line that checks it, so the replay compares the panel with what the user saw.

#include <QImage>
#include <string>

namespace sim {

class SessionRecorder;

class RecordedCheckpoints {
  public:
    explicit RecordedCheckpoints(std::string recording) : m_recording(std::move(recording)) {}

    // False with the reason when the picture cannot be written; nothing is recorded then.
    bool Add(const QImage& picture, SessionRecorder& recorder, std::string& error);

  private:
    std::string m_recording;
    int m_count = 0;
};

}  // namespace sim
