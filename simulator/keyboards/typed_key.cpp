/*
 * Maps PC-keyboard input and script key names onto a modal window's keys. A key is pressed by
 * making its object the only item in the current page's selection and calling OnClick, as a click
 * does.
 */
#include "simulator/keyboards/typed_key.h"

#include <cctype>

#include "engine/model/page.h"
#include "engine/model/view.h"
#include "simulator/keyboards/modal_window.h"

namespace sim {

char TypedCharacter(const std::string& typed) {
    // "a" gives 'A'; "ab", " " and a control character give 0.
    if (typed.size() != 1 || !std::isprint(static_cast<unsigned char>(typed[0])) || typed[0] == ' ') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
}

bool PressTypedKey(ModalWindow& window, const std::string& editingKey, const std::string& typed) {
    const std::string name = window.KeyForTyped(editingKey, typed);
    return !name.empty() && PressKey(window, name);
}

std::string FindKey(ModalWindow& window, const std::string& name) {
    // Lookup order: first a single typed character the window maps to a key, then the first object
    // whose KeySays equals name, then an object named name itself.
    if (TypedCharacter(name) != 0)
        if (std::string key = window.KeyForTyped("", name); !key.empty()) return key;
    engine::Page* page = window.View().CurrentPage();
    if (!page) return {};
    for (int i = 0; i < page->ObjectCount(); ++i)
        if (const std::string& key = page->ObjectAt(i)->Name(); window.KeySays(key) == name) return key;
    return page->FindObject(name) ? name : std::string();
}

bool PressKey(ModalWindow& window, const std::string& key) {
    engine::Page* page = window.View().CurrentPage();
    engine::DrawObject* object = page ? page->FindObject(key) : nullptr;
    if (!object) return false;
    page->GetSelection().Clear();
    page->GetSelection().Add(object);
    window.OnClick();
    return true;
}

}  // namespace sim
