#include "simulator/project/part_config.h"

#include <algorithm>

#include "simulator/project/fixed_columns.h"

namespace sim {

void PartConfig::Load(std::string_view text, int lineCount) {
    m_text.assign(text);
    m_count = std::clamp(lineCount, 0, kCapacity);
    m_lines.fill({});
    const std::string_view all = m_text;
    std::size_t pos = 0;
    for (int i = 0; i < m_count && pos < all.size(); ++i) {
        std::size_t end = all.find("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        m_lines[static_cast<std::size_t>(i)] = {pos, end - pos};
        pos = end == all.size() ? end : end + 2;
    }
}

std::string_view PartConfig::Line(int index) const {
    if (index < 0 || index >= m_count) return {};
    const Span& span = m_lines[static_cast<std::size_t>(index)];
    return std::string_view(m_text).substr(span.begin, span.length);
}

std::int32_t PartConfig::Number(int index) const {
    return DecimalNumber(Line(index));
}

std::string_view PartConfig::Text(int index) const {
    return TrimmedText(Line(index));
}

}  // namespace sim
