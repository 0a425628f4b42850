/*
 * Implements what the popup keyboards share. Open fetches the drawing through OpenKeyboardDrawing,
 * shows the window's page and checks that it has the entry field "text3"; if any of these fails,
 * it swaps in an empty drawing and closes as cancelled. On success it records the page's named
 * objects in m_named, which Named, Text, SetText and SetValid look up. Clicks and PC keys are
 * turned into key names for the subclass's OnKey and KeyFor.
 */
#include "simulator/keyboards/keyboard_window.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/model/names.h"
#include "simulator/keyboards/keyboard_drawing.h"
#include "simulator/keyboards/typed_key.h"

namespace sim {

KeyboardWindow::KeyboardWindow(EntryState& entry, int page, int defaultWidth, int defaultHeight)
    : m_entry(entry), m_page(page), m_defaultWidth(defaultWidth), m_defaultHeight(defaultHeight) {}

// When the view has no page m_page, the size given to the constructor is used instead.
int KeyboardWindow::Width() const {
    const engine::Page* page = m_view.PageAt(m_page);
    return page ? static_cast<int>(page->Width()) : m_defaultWidth;
}

int KeyboardWindow::Height() const {
    const engine::Page* page = m_view.PageAt(m_page);
    return page ? static_cast<int>(page->Height()) : m_defaultHeight;
}

bool KeyboardWindow::Open(const std::string& programFolder, std::initializer_list<std::string_view> names) {
    const std::string path = (std::filesystem::path(programFolder) / kKeypadsFile).string();
    std::string reason;
    std::unique_ptr<engine::Drawing> drawing = OpenKeyboardDrawing(path, reason);
    const bool opened = drawing != nullptr;
    if (opened) m_view.SetDrawing(std::move(drawing));
    // Only the first failure is recorded, checked in order: drawing, then page, then "text3". An
    // empty reason from OpenKeyboardDrawing becomes a generic message.
    if (!opened)
        m_openError = reason.empty() ? path + ": cannot open the keyboard drawing" : reason;
    else if (!m_view.SetCurrentPageIndex(m_page))
        m_openError = path + ": the keyboard drawing has no page " + std::to_string(m_page);
    else if (!m_view.CurrentPage()->FindObject("text3"))
        m_openError = path + ": page " + std::to_string(m_page) + " has no entry field \"text3\"";
    if (!m_openError.empty()) {
        // Keyboards show no messages; the trace tells an installation without a usable drawing.
        std::fprintf(stderr, "keyboard: %s\n", m_openError.c_str());
        // The unusable drawing is replaced by an empty one. Setting m_result to Cancel makes
        // Closed() true, so Run, OnClick, OnEscape and KeyForTyped then return at once.
        m_view.SetDrawing(std::make_unique<engine::Drawing>());
        m_entry.EntryAccepted = 0;
        m_result = DialogResult::Cancel;
        return false;
    }
    m_view.SetViewOption(0);

    engine::Page& page = *m_view.CurrentPage();
    for (int i = 0; i < page.ObjectCount(); ++i) {
        engine::DrawObject* object = page.ObjectAt(i);
        for (std::string_view name : names) {
            // The Named check keeps the first object of each name in page order. The lock mask is
            // set on every object, named or not.
            if (engine::SameName(object->Name(), name) && !Named(name)) {
                object->SetVisible(true);
                m_named.emplace_back(std::string(name), object);
            }
        }
        object->SetLockMask(1023);
    }
    return true;
}

void KeyboardWindow::Run(ModalRunner& host) {
    if (!Closed()) host.RunModal(*this);
}

void KeyboardWindow::OnClick() {
    if (Closed()) return;
    const engine::Page* page = m_view.CurrentPage();
    // With no page or no item 0, an empty name reaches OnKey.
    const engine::DrawObject* key = page ? page->GetSelection().Item(0) : nullptr;
    OnKey(key ? std::string_view(key->Name()) : std::string_view());
}

void KeyboardWindow::OnEscape() {
    if (Closed()) return;
    // Escape closes with Ok, so the cancellation is told only by EntryAccepted = 0. OnCancelled
    // runs while the named objects are still remembered.
    m_entry.EntryAccepted = 0;
    OnCancelled();
    Close(DialogResult::Ok);
}

std::string KeyboardWindow::KeyForTyped(const std::string& editingKey, const std::string& typed) {
    if (Closed()) return {};
    if (editingKey == "Backspace") return KeyFor(EditingKey::Backspace, 0);
    if (editingKey == "Return" || editingKey == "Enter") return KeyFor(EditingKey::Enter, 0);
    if (editingKey == "Delete") return KeyFor(EditingKey::Clear, 0);
    // Any other input must be a single printable non-space character, upper-cased: typed "a" asks
    // KeyFor(EditingKey::None, 'A').
    const char character = TypedCharacter(typed);
    return character ? KeyFor(EditingKey::None, character) : std::string();
}

void KeyboardWindow::Close(DialogResult result) {
    // Named then returns nullptr, so Text, SetText and SetValid do nothing once closed.
    m_named.clear();
    m_result = result;
}

engine::DrawObject* KeyboardWindow::Named(std::string_view name) const {
    for (const auto& [known, object] : m_named)
        if (engine::SameName(known, name)) return object;
    return nullptr;
}

std::string KeyboardWindow::Text() const {
    const engine::DrawObject* field = Named("text3");
    if (!field) return {};
    auto text = field->GetProperty("text");
    return text ? engine::VariantText(*text) : std::string();
}

void KeyboardWindow::SetText(std::string_view objectName, const std::string& text) {
    if (engine::DrawObject* object = Named(objectName)) object->SetProperty("text", text);
}

void KeyboardWindow::SetValid(std::string_view rectName, bool valid) {
    if (engine::DrawObject* rect = Named(rectName))
        rect->SetProperty("BackColor", valid ? kValidColor : kInvalidColor);
}

int KeyNumber(std::string_view name, std::string_view prefix) {
    // The size test guarantees at least one digit, so reading digits[0] below is in range.
    // "element12" gives 12, while "element05" (leading zero), "element123" (too long) and
    // "element1a" (not a digit) give 0.
    if (name.size() <= prefix.size() || !engine::SameName(name.substr(0, prefix.size()), prefix)) return 0;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 2 || digits[0] == '0') return 0;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace sim
