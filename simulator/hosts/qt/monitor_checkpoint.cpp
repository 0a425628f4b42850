// The main window's checkpoint entry: while a session is recorded, the menu entry and F12 write the
// panel as a baseline picture and an expect-screenshot line into the recording.
#include <QAction>
#include <QMenu>

#include "simulator/hosts/qt/monitor_dlg.h"

namespace sim {

namespace {
QKeySequence CheckpointKey() {
    return QKeySequence(Qt::Key_F12);
}
}  // namespace

void MonitorDlg::SetCheckpoint(std::function<void()> checkpoint) {
    const bool first = !m_checkpoint;
    m_checkpoint = std::move(checkpoint);
    if (!first || !m_checkpoint) return;
    auto* key = new QAction(this);
    key->setShortcut(CheckpointKey());
    connect(key, &QAction::triggered, this, [this] {
        if (m_checkpoint) m_checkpoint();
    });
    addAction(key);
}

QAction* MonitorDlg::CheckpointEntry(QMenu& menu) {
    QAction* entry = menu.addAction(tr("记录截图检查点(&C)"));
    entry->setShortcut(CheckpointKey());
    return entry;
}

}  // namespace sim
