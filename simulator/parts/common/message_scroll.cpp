#include "simulator/parts/common/message_scroll.h"

#include <algorithm>

#include "engine/model/draw_object.h"
#include "engine/model/variant.h"

namespace sim {

namespace {

// A GBK lead byte; the byte after it belongs to the same character whatever its value, so that a
// trail byte in the ASCII range (0x40..0x7E) never turns into a character of its own.
bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// Length of the character starting at `at`: 2 for a lead byte with a byte after it, else 1.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    return IsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
}

// The width scrolling assumes for a text: this many pixels per byte, plus a margin.
constexpr double kPixelsPerByte = 8, kTextMargin = 4;

std::string Path(const char* cell, const char* property) {
    return std::string(cell) + "." + property;
}

double Edge(const engine::DrawObject& part, const std::string& path, double fallback) {
    const auto value = part.GetProperty(path);
    const auto number = value ? engine::VariantNumber(*value) : std::nullopt;
    return number ? *number : fallback;
}

double TextWidth(const std::string& text) {
    return kPixelsPerByte * static_cast<double>(text.size()) + kTextMargin;
}

}  // namespace

CellSpan CellEdges(const engine::DrawObject& part, const char* cell, CellSpan bounds) {
    return {Edge(part, Path(cell, "left"), bounds.left), Edge(part, Path(cell, "right"), bounds.right)};
}

void PlaceCell(engine::DrawObject& part, const char* cell, CellSpan span) {
    part.SetProperty(Path(cell, "left"), span.left);
    part.SetProperty(Path(cell, "right"), span.right);
    part.SetProperty(Path(cell, "width"), span.right - span.left);
}

void ScrollCellLeft(ScrollStates& scrolls, engine::DrawObject& part, const char* cell,
                    const std::string& text, double step, CellSpan& span, CellSpan bounds) {
    part.SetProperty(Path(cell, "Textalign"), kAlignLeft);
    if (span.left > bounds.left) {
        span.left -= step;
        span.right = TextWidth(text) >= bounds.right - span.left ? bounds.right : span.left + TextWidth(text);
        return;
    }
    ScrollState& scroll = scrolls.For(&part);
    if (!scroll.active) scroll = {.text = text, .active = true};
    if (scroll.text.size() > 2) {
        span.left = bounds.left;
        DropFirstCharacter(scroll.text);
        part.SetProperty(Path(cell, "Text"), scroll.text);
        return;
    }
    // Gone: the whole text starts again, still of no width, at the right edge.
    part.SetProperty(Path(cell, "Text"), text);
    part.SetProperty(Path(cell, "width"), 0.0);
    span = {bounds.right, bounds.right};
    scrolls.Release(&part);
}

void ScrollCellRight(ScrollStates& scrolls, engine::DrawObject& part, const char* cell,
                     const std::string& text, double step, CellSpan& span, CellSpan bounds) {
    part.SetProperty(Path(cell, "Textalign"), kAlignRight);
    if (span.right < bounds.right) {
        span.right += step;
        span.left = TextWidth(text) >= span.right - bounds.left ? bounds.left : span.right - TextWidth(text);
        return;
    }
    ScrollState& scroll = scrolls.For(&part);
    if (!scroll.active) scroll = {.text = text, .active = true};
    if (scroll.text.size() > 2) {
        span.right = bounds.right;
        DropLastCharacter(scroll.text);
        part.SetProperty(Path(cell, "Text"), scroll.text);
        return;
    }
    part.SetProperty(Path(cell, "Text"), text);
    part.SetProperty(Path(cell, "width"), 0.0);
    span = {bounds.left, bounds.left};
    scrolls.Release(&part);
}

ScrollState& ScrollStates::For(const engine::DrawObject* part) {
    ++m_uses;
    Slot* chosen = nullptr;
    for (Slot& slot : m_slots)
        if (slot.part == part) chosen = &slot;
    if (!chosen) {
        chosen = std::min_element(m_slots.begin(), m_slots.end(), [](const Slot& a, const Slot& b) {
            // Free slots first, then the one used longest ago.
            if ((a.part == nullptr) != (b.part == nullptr)) return a.part == nullptr;
            return a.lastUse < b.lastUse;
        });
        *chosen = Slot{.part = part, .lastUse = 0, .state = {}};
    }
    chosen->lastUse = m_uses;
    return chosen->state;
}

void ScrollStates::Release(const engine::DrawObject* part) {
    for (Slot& slot : m_slots)
        if (slot.part == part) slot = Slot{};
}

void ScrollStates::Clear() {
    m_slots.fill(Slot{});
    m_uses = 0;
}

void DropFirstCharacter(std::string& text) {
    if (!text.empty()) text.erase(0, CharacterLength(text, 0));
}

// The last character can only be found from the front: a trail byte may have any value.
void DropLastCharacter(std::string& text) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) last = at;
    text.resize(last);
}

}  // namespace sim
