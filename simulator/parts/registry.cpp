// The lookups over every type's row. The rows are defined in the types' folders; the type list names
// them, so this file names no type.

#include <algorithm>
#include <array>
#include <vector>

#include "simulator/parts/common/part_row.h"

namespace sim {

namespace {

// Codes the design tool writes that the simulator leaves to the engine: only their line counts.
struct LineCountRow {
    int firstCode, lastCode, lines;
};
constexpr LineCountRow kOtherLineCounts[] = {
    {5, 5, 20},   {34, 34, 50}, {50, 55, 20}, {56, 56, 30},
    {57, 57, 20}, {58, 58, 30}, {59, 61, 20}, {77, 77, 100},
};
constexpr int kOtherTypesLineCount = 670;

// Every row in type code order (the blink pass blinks types in this order), copied once: the rows are
// constants, initialised before any lookup runs.
const std::vector<PartTypeRow>& SortedRows() {
    static const std::vector<PartTypeRow> rows = [] {
        std::vector<PartTypeRow> all{
#define HMI_PART_TYPE_ROW(name, code) rows::name,
            HMI_PART_TYPES(HMI_PART_TYPE_ROW)
#undef HMI_PART_TYPE_ROW
        };
        std::stable_sort(all.begin(), all.end(),
                         [](const PartTypeRow& a, const PartTypeRow& b) { return CodeOf(a.type) < CodeOf(b.type); });
        return all;
    }();
    return rows;
}

// The rows by code, for the lookups of every refresh tick.
const std::array<const PartTypeRow*, kPartTypeCodes>& RowsByCode() {
    static const auto table = [] {
        std::array<const PartTypeRow*, kPartTypeCodes> byCode{};
        for (const PartTypeRow& row : SortedRows()) {
            const int code = CodeOf(row.type);
            if (code >= 0 && code < kPartTypeCodes) byCode[static_cast<std::size_t>(code)] = &row;
        }
        return byCode;
    }();
    return table;
}

}  // namespace

const PartTypeRow* FindPartType(int code) {
    if (code < 0 || code >= kPartTypeCodes) return nullptr;
    return RowsByCode()[static_cast<std::size_t>(code)];
}

PopupRule PopupRuleOf(int code) {
    const PartTypeRow* row = FindPartType(code);
    return row ? row->popup : PopupRule::Same;
}

std::span<const PartTypeRow> PartTypeRows() {
    return SortedRows();
}

int PartLineCount(int code) {
    if (const PartTypeRow* row = FindPartType(code)) return row->lineCount;
    for (const LineCountRow& row : kOtherLineCounts)
        if (code >= row.firstCode && code <= row.lastCode) return row.lines;
    return kOtherTypesLineCount;
}

}  // namespace sim
