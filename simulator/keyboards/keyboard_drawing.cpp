#include "simulator/keyboards/keyboard_drawing.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/pnl/pnl_reader.h"

namespace sim {

std::unique_ptr<engine::Drawing> OpenKeyboardDrawing(const std::string& path, std::string& error) {
    // Panels on different threads (tests, benches) open keyboards at once. Never destroyed: a keyboard
    // may close during a static's destructor.
    static std::mutex lock;
    static auto* indexed = new std::map<std::string, std::unique_ptr<engine::Drawing>>;
    std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<engine::Drawing>& index = (*indexed)[path];
    if (!index || index->File()->Changed()) {
        index = engine::OpenDrawingFile(path, error);
        if (!index || !index->File()) return std::exchange(index, nullptr);
        index->File()->KeepReadPages();
    }
    std::unique_ptr<engine::Drawing> drawing = index->File()->Reopen();
    if (!drawing) error = path + ": the keyboard drawing cannot be read again";
    return drawing;
}

}  // namespace sim
