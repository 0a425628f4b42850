/*
 * Splits a part's configuration text into lines once and keeps the result, text included, in an
 * immutable Lines object shared by every PartConfig handle and by the draw object it came from. Of
 * reuses the object's attachment when it holds Lines of the same line count; otherwise it parses
 * afresh and attaches the new Lines. The accessors turn any missing line into empty text or 0.
 */
#include "simulator/project/part_config.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/draw_object.h"
#include "simulator/project/fixed_columns.h"

namespace sim {

// The parsed lines: the text, where each line of it starts and ends, and its number. Only the lines the
// text holds are kept; the ones past its end are empty and read 0.
struct PartConfig::Lines : engine::Attachment {
    struct Span {
        std::uint32_t begin = 0, length = 0;
    };
    // An owned copy: the spans index into it, so Line stays valid for as long as any handle holds
    // these Lines.
    std::string text;
    std::vector<Span> spans;
    std::vector<std::int32_t> numbers;
    int count = 0;

    Lines(std::string_view from, int lineCount) : text(from), count(std::clamp(lineCount, 0, kCapacity)) {
        const std::string_view all = text;
        std::size_t pos = 0;
        for (int i = 0; i < count && pos < all.size(); ++i) {
            std::size_t end = all.find("\r\n", pos);
            if (end == std::string_view::npos) end = all.size();
            spans.push_back({static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(end - pos)});
            numbers.push_back(DecimalNumber(all.substr(pos, end - pos)));
            // A last line without CR LF moves pos to the end and stops the loop, so "a\r\n" asked
            // for as 3 lines keeps a single span.
            pos = end == all.size() ? end : end + 2;
        }
    }
    std::string_view Line(std::size_t index) const {
        return std::string_view(text).substr(spans[index].begin, spans[index].length);
    }
};

void PartConfig::Load(std::string_view text, int lineCount) {
    m_lines = std::make_shared<const Lines>(text, lineCount);
}

PartConfig PartConfig::Of(const engine::DrawObject& object, int lineCount) {
    PartConfig config;
    const auto* kept = dynamic_cast<const Lines*>(object.GetAttachment());
    // Compared with the clamped count, as the constructor stores it, so asking for 800 lines
    // reuses Lines parsed for 700.
    if (kept && kept->count == std::clamp(lineCount, 0, kCapacity)) {
        config.m_lines = std::static_pointer_cast<const Lines>(object.SharedAttachment());
        return config;
    }
    auto lines = std::make_shared<const Lines>(object.ConfigText(), lineCount);
    object.SetAttachment(lines);
    config.m_lines = std::move(lines);
    return config;
}

int PartConfig::LineCount() const {
    return m_lines ? m_lines->count : 0;
}

std::string_view PartConfig::Line(int index) const {
    if (!m_lines || index < 0 || static_cast<std::size_t>(index) >= m_lines->spans.size()) return {};
    return m_lines->Line(static_cast<std::size_t>(index));
}

std::int32_t PartConfig::Number(int index) const {
    if (!m_lines || index < 0 || static_cast<std::size_t>(index) >= m_lines->numbers.size()) return 0;
    return m_lines->numbers[static_cast<std::size_t>(index)];
}

std::string_view PartConfig::Text(int index) const {
    return TrimmedText(Line(index));
}

}  // namespace sim
