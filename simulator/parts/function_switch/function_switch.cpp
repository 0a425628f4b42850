// Function switch (type 4): one panel function per switch — the recipe transfers and the recipe group,
// login and log off, touch sound on or off.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "simulator/memory/data_format.h"
#include "simulator/memory/reply_inbox.h"
#include "simulator/memory/scratch_offsets.h"
#include "simulator/memory/entry_state.h"
#include "simulator/parts/common/notification.h"
#include "simulator/parts/common/number_text.h"
#include "simulator/parts/common/operator.h"
#include "simulator/parts/function_switch/lines.h"
#include "simulator/parts/function_switch/recipe_operations.h"
#include "simulator/parts/function_switch/handlers.h"
#include "simulator/project/recipe_table.h"

namespace sim {
namespace {

using Lines = FunctionSwitchLines;

// The recipe's PLC address: reference 0 is where the recipe is written to (its flag enables writing),
// reference 1 where it is read from (its flag enables reading).
enum RecipeReferenceIndex { kWriteReference = 0, kReadReference = 1 };
constexpr int kRecipeFloat = 4;  // the recipe data format of a 32-bit float
// The longest a recipe read from the PLC holds the window: a few reply time-outs of a slow line.
constexpr std::chrono::milliseconds kRecipeReadWait{3000};

bool Bit(ValueAccess& access, int lb) {
    return access.Memory().ReadBit(Area::LB, lb).value == 1;
}

void SetBit(ValueAccess& access, int lb, bool value) {
    access.WriteBit(Area::LB, lb, value);
}

// How one recipe value is read: the register format of its data format (a float recipe is read as a
// float, not as the BCD word code 4 stands for elsewhere).
int ReadFormat(const RecipeTable& recipes) {
    const int format = recipes.DataFormat();
    if (format == kRecipeFloat) return CodeOf(DataFormat::Float32);
    if (format == CodeOf(DataFormat::Integer32) || format == CodeOf(DataFormat::Signed32)) return format;
    if (format == CodeOf(DataFormat::Signed16)) return format;
    return CodeOf(DataFormat::Unsigned16);
}

// Copies the recipe's n values from one register run to another: each value read into ValueScratch,
// decoded, and written back as the recipe's data format says (16-bit rounded, 32-bit truncated, floats
// as floats). With `toPlc` the writes also go to the PLC (online).
void CopyRecipeValues(ValueAccess& access, const RecipeTable& recipes, const RegisterAddress& from,
                      const RegisterAddress& to, bool toPlc) {
    const int format = ReadFormat(recipes);
    const int step = recipes.WordsPerItem();
    for (std::int32_t i = 0; i < recipes.ItemsPerGroup(); ++i) {
        const std::int32_t offset = i * step;
        access.ReadRegister(from.registerName, from.index + offset, kScratchValue, format, from.link);
        std::uint8_t bytes[4] = {};
        access.Memory().CopyOut(Area::ValueScratch, kScratchValue, std::span<std::uint8_t>(bytes, 4));
        const double value = DecodeNumber(std::span<const std::uint8_t, 4>(bytes), format);
        const PlcTarget plc{to.registerName, to.index + offset, to.station, to.link};
        const PlcTarget* target = toPlc ? &plc : nullptr;
        if (format == CodeOf(DataFormat::Float32))
            access.WriteFloat(to.area, to.index + offset, static_cast<float>(value), target);
        else if (step == 2)
            access.WriteValue(to.area, to.index + offset, static_cast<std::int64_t>(std::trunc(value)),
                              format, target);
        else
            access.WriteValue(to.area, to.index + offset, static_cast<std::int64_t>(std::nearbyint(value)),
                              format, target);
    }
}

RegisterAddress RecipeArea() {
    RegisterAddress rwi;
    rwi.registerName = rwi.area = "RWI";
    rwi.index = 1;
    return rwi;
}

// Resolved as a part's address is, so a register several stations use is the reference's station's.
RegisterAddress PlcAddress(ValueAccess& access, const RecipeReference& reference) {
    return access.Resolve({reference.link, reference.station, reference.registerName, reference.addressText});
}

}  // namespace

void WriteRecipeToPlc(ValueAccess& access, const RecipeTable& recipes) {
    const RecipeReference& reference = recipes.References()[kWriteReference];
    if (!recipes.Present() || reference.flag != 1) return;
    SetBit(access, Lines::kWritingBit, true);
    CopyRecipeValues(access, recipes, RecipeArea(), PlcAddress(access, reference), true);
    SetBit(access, Lines::kWritingBit, false);
}

void ReadRecipeFromPlc(ValueAccess& access, const RecipeTable& recipes) {
    const RecipeReference& reference = recipes.References()[kReadReference];
    if (!recipes.Present() || reference.flag != 1) return;
    SetBit(access, Lines::kReadingBit, true);
    const RegisterAddress from = PlcAddress(access, reference);
    // Online, the recipe's registers are in no poll list: they are read from the PLC first, and
    // nothing is copied when they cannot be (the reader has said why).
    bool fresh = true;
    if (PlcReader* reader = access.Queue().Reader(); reader && access.Queue().IsOnline() && from.link >= 1) {
        ReplyStore store;
        fresh = reader->ReadNow(from.registerName, from.index, from.station,
                                recipes.ItemsPerGroup() * recipes.WordsPerItem(), kRecipeReadWait, store);
        if (fresh) {
            store.link = from.link;  // the recipe's PLC: its station cells take the values
            ReplyInbox values;
            values.Post(std::move(store));
            values.ApplyTo(access.Memory());
        }
    }
    if (fresh) CopyRecipeValues(access, recipes, from, RecipeArea(), false);
    SetBit(access, Lines::kReadingBit, false);
}

void SaveRecipe(ValueAccess& access, RecipeTable& recipes) {
    if (!recipes.Present()) return;
    std::span<std::int32_t> row = recipes.GroupWords(access.Memory().RecipeGroup());
    for (std::size_t w = 0; w < row.size(); ++w)
        row[w] = access.Memory().ReadWord(Area::RWI, static_cast<std::int32_t>(1 + w)).value;
}

void SelectRecipe(ValueAccess& access, const RecipeTable& recipes, int step) {
    // Without groups there is nothing to select (the clamp would give group -1).
    if (!recipes.Present() || recipes.GroupCount() <= 0) return;
    const int group = std::clamp(access.Memory().RecipeGroup() + step, 0, recipes.GroupCount() - 1);
    access.Memory().WriteDWord(Area::RWI, 0, static_cast<std::uint32_t>(group));
    access.LoadRecipe(group);
}

void PressFunctionSwitch(Operator& panel, engine::DrawObject&, const PartConfig& lines) {
    ValueAccess& access = panel.Access();
    RecipeTable* recipes = panel.Recipes();
    // A function whose enable bit is 0 is skipped with its notification bit.
    auto notify = [&] { WriteNotification(access, lines, kButtonTouchLines); };
    switch (lines.Number(Lines::kFunction)) {
        case Lines::kWriteRecipe:
            if (!Bit(access, Lines::kWriteEnableBit)) break;
            if (recipes) WriteRecipeToPlc(access, *recipes);
            notify();
            break;
        case Lines::kReadRecipe:
            if (!Bit(access, Lines::kReadEnableBit)) break;
            if (recipes) ReadRecipeFromPlc(access, *recipes);
            notify();
            break;
        case Lines::kPreviousRecipe:
        case Lines::kNextRecipe:
            if (recipes)
                SelectRecipe(access, *recipes, lines.Number(Lines::kFunction) == Lines::kNextRecipe ? 1 : -1);
            notify();
            break;
        case Lines::kSaveRecipe:
            if (!Bit(access, Lines::kSaveEnableBit)) break;
            if (recipes) SaveRecipe(access, *recipes);
            notify();
            break;
        case Lines::kLogin:
            if (panel.EnterPassword()) {
                access.Memory().SetUserLevel(panel.Entry().MatchedLevel - 1);
                notify();
                panel.Entry().EntryAccepted = 0;
            }
            break;
        case Lines::kLogOff:
            access.Memory().SetUserLevel(panel.InitialUserLevel());
            break;
        case Lines::kTouchSound:
            panel.ToggleTouchSound();
            notify();
            break;
        default:
            break;
    }
    QueueNotification(access, lines, kButtonTouchLines);
    panel.ClearSelection();
}

}  // namespace sim
