#include "simulator/keyboards/typed_key.h"

#include <cctype>

#include "engine/model/page.h"
#include "engine/model/view.h"
#include "simulator/keyboards/modal_window.h"

namespace sim {

char TypedCharacter(const std::string& typed) {
    if (typed.size() != 1 || !std::isprint(static_cast<unsigned char>(typed[0])) || typed[0] == ' ') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
}

bool PressTypedKey(ModalWindow& window, const std::string& editingKey, const std::string& typed) {
    const std::string name = window.KeyForTyped(editingKey, typed);
    engine::Page* page = window.View().CurrentPage();
    engine::DrawObject* key = page && !name.empty() ? page->FindObject(name) : nullptr;
    if (!key) return false;
    page->GetSelection().Clear();
    page->GetSelection().Add(key);
    window.OnClick();
    return true;
}

}  // namespace sim
