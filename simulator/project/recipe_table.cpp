/*
 * Parses the "Lock2" recipe text. Its header holds two names, three counts at 60 to 71, two
 * 32-character references at 72 to 135 and two numbers at 136 to 147. One 20-character name per
 * group follows from 148, then the data as 8-character decimal words. Read clears the table and
 * keeps the whole text so GroupName can read names on demand. It fills the word block, and
 * GroupWords slices that block per group by WordsPerGroup.
 */
#include "simulator/project/recipe_table.h"

#include <algorithm>
#include <cstring>

#include "simulator/project/fixed_columns.h"

namespace sim {

namespace {

// Columns of the "Lock2" text.
constexpr Column kName1{0, 20};
constexpr Column kName2{20, 20};
constexpr Column kItemsPerGroup{60, 4};
constexpr Column kGroupCount{64, 4};
constexpr Column kDataFormat{68, 4};
constexpr std::size_t kReferences = 72;  // two references of 32 characters
constexpr std::size_t kReferenceBytes = 32;
constexpr Column kReferenceFlag{0, 4};
constexpr Column kReferenceLink{4, 4};
constexpr Column kReferenceStation{8, 4};
constexpr Column kReferenceName{12, 10};
constexpr Column kReferenceAddress{22, 10};
constexpr Column kNumber{136, 4};      // two, 4 apart
constexpr Column kGroupName{148, 20};  // one per group, then the data
constexpr std::size_t kWordBytes = 8;  // one decimal number per data word

}  // namespace

RecipeTable::RecipeTable() {
    Clear();
}

void RecipeTable::Clear() {
    m_present = false;
    m_text.clear();
    m_name1.clear();
    m_name2.clear();
    m_itemsPerGroup = m_groupCount = m_dataFormat = 0;
    m_references = {};
    m_numbers = {};
    m_wordsRead = 0;
    // A fresh zeroed block on every Clear, and so every Read, means words the text does not reach
    // stay 0.
    m_words = NewZeroedBlock<std::array<std::int32_t, kWordCapacity>>();  // 800 KB, cleared on every load
}

int RecipeTable::WordsPerItem() const {
    // Formats 1, 3 and 4 take two words per item; every other code takes one.
    return m_dataFormat == 1 || m_dataFormat == 3 || m_dataFormat == 4 ? 2 : 1;
}

void RecipeTable::Read(std::string_view text) {
    Clear();
    m_present = true;
    m_text.assign(text);
    m_name1 = FieldText(text, kName1);
    m_name2 = FieldText(text, kName2);
    // A negative count (a stray '-') means none; the 4-character fields cannot exceed 9999.
    m_itemsPerGroup = std::max(0, FieldNumber(text, kItemsPerGroup));
    m_groupCount = std::max(0, FieldNumber(text, kGroupCount));
    m_dataFormat = FieldNumber(text, kDataFormat);
    for (std::size_t r = 0; r < m_references.size(); ++r) {
        const std::size_t base = kReferences + kReferenceBytes * r;
        RecipeReference& ref = m_references[r];
        ref.flag = FieldNumber(text, Shifted(kReferenceFlag, base));
        ref.link = FieldNumber(text, Shifted(kReferenceLink, base));
        ref.station = FieldNumber(text, Shifted(kReferenceStation, base));
        ref.registerName = FieldText(text, Shifted(kReferenceName, base));
        ref.addressText = FieldText(text, Shifted(kReferenceAddress, base));
    }
    for (std::size_t k = 0; k < m_numbers.size(); ++k)
        m_numbers[k] = FieldNumber(text, Shifted(kNumber, kNumber.len * k));

    // Data begin after all group names. With 3 groups that is 148 + 3 × 20 = 208, and word k sits
    // at 208 + 8k.
    const std::size_t dataStart = kGroupName.pos + kGroupName.len * static_cast<std::size_t>(m_groupCount);
    // The product is taken in 64 bits before being cut to the capacity. For example, 10 items of
    // format 1 give 20 words per group, and 3 groups want 60 words.
    const auto wanted =
        static_cast<std::uint64_t>(m_groupCount) * static_cast<std::uint64_t>(WordsPerGroup());
    const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, kWordCapacity));
    std::size_t k = 0;
    // Reading stops at the first word whose start lies at or past the text's end. WordsRead then
    // tells how far the text went.
    for (; k < limit && dataStart + kWordBytes * k < text.size(); ++k)
        (*m_words)[k] = FieldNumber(text, {dataStart + kWordBytes * k, kWordBytes});
    m_wordsRead = k;
}

std::string_view RecipeTable::GroupName(int group) const {
    if (group < 0 || group >= m_groupCount) return {};
    // Name g is read from the kept text at 148 + 20g.
    return TrimmedText(Field(m_text, Shifted(kGroupName, kGroupName.len * static_cast<std::size_t>(group))));
}

std::pair<std::size_t, std::size_t> RecipeTable::GroupRange(int group) const {
    if (group < 0 || group >= m_groupCount) return {0, 0};
    const auto perGroup = static_cast<std::uint64_t>(WordsPerGroup());
    // Both ends are clamped to the capacity. With 20 words per group, group 2 is {40, 20}, and a
    // group starting past the capacity gets {capacity, 0}, an empty span.
    const std::uint64_t first =
        std::min<std::uint64_t>(perGroup * static_cast<std::uint64_t>(group), kWordCapacity);
    const std::uint64_t end = std::min<std::uint64_t>(first + perGroup, kWordCapacity);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)};
}

std::span<const std::int32_t> RecipeTable::GroupWords(int group) const {
    auto [first, count] = GroupRange(group);
    // first never exceeds the capacity, so the pointer stays within or just past the block.
    return std::span<const std::int32_t>(m_words->data() + first, count);
}

std::span<std::int32_t> RecipeTable::GroupWords(int group) {
    auto [first, count] = GroupRange(group);
    return std::span<std::int32_t>(m_words->data() + first, count);
}

}  // namespace sim
