#include "simulator/keyboards/typed_key.h"

#include <algorithm>
#include <cctype>

#include "engine/model/draw_object.h"
#include "engine/model/page.h"
#include "engine/model/variant.h"

namespace sim {

std::string KeyLabelFor(const std::string& editingKey, const std::string& typed) {
    if (editingKey == "Backspace") return "Back";
    if (editingKey == "Return" || editingKey == "Enter") return "Enter";
    if (editingKey == "Delete") return "Clear";
    // One printable character; the letter keys are labelled in capitals, the ASCII keyboard writes
    // what its key says.
    if (typed.size() != 1 || !std::isprint(static_cast<unsigned char>(typed[0])) || typed[0] == ' ')
        return "";
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0]))));
}

engine::DrawObject* FindKey(const engine::Page& page, const std::string& label) {
    if (label.empty()) return nullptr;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        engine::DrawObject* object = page.ObjectAt(i);
        if (!object) continue;
        const auto text = object->GetProperty("text");
        if (text && engine::VariantText(*text) == label) return object;
    }
    return nullptr;
}

}  // namespace sim
