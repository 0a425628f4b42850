/*
 * Holds the steps a display handler runs in order. LoadPart fills the current record's lines,
 * EvaluateValue zeroes the four value bytes and reads the registers into them, IsShown tests the
 * display condition, and ValueBytes reads those bytes back. The picture helpers reach the SHAPE
 * children by property path.
 */
#include "simulator/parts/common/handler_steps.h"

#include <span>

#include "simulator/parts/common/part_condition.h"
#include "simulator/parts/common/part_row.h"

namespace sim {

std::string PicturePath(int picture, std::string_view property) {
    std::string path = "SHAPE" + std::to_string(picture) + ".";
    path += property;
    return path;
}

void ShowPicture(engine::DrawObject& part, int picture, bool visible) {
    part.SetProperty(PicturePath(picture, "visible"), visible);
}

void HideAllPictures(engine::DrawObject& part) {
    for (int picture = 0; picture < kPictureCount; ++picture) ShowPicture(part, picture, false);
}

void LoadPartConfig(PartRecord& record, engine::DrawObject* object) {
    record.object = object;
    if (!object) {
        record.config.Clear();
        return;
    }
    // How many configuration lines are taken depends on the part's own type code.
    record.config = PartConfig::Of(*object, PartLineCount(object->TypeCode()));
}

PartConfig LinesOf(const engine::DrawObject& part) {
    return PartConfig::Of(part, PartLineCount(part.TypeCode()));
}

void LoadPart(DisplayContext& context, engine::DrawObject& part) {
    LoadPartConfig(context.current, &part);
}

void EvaluateValue(DisplayContext& context, int type) {
    const std::array<std::uint8_t, 4> zero{};
    context.access.Memory().CopyIn(Area::ValueScratch, kScratchValue, zero);
    EvaluatePart(type, context.current.config, context.access, context.tables);
}

bool IsShown(DisplayContext& context) {
    // Only a condition result of exactly 1 counts as shown; any other result hides the part.
    return PartCondition(context.current.config, context.access) == 1;
}

std::array<std::uint8_t, 4> ValueBytes(DisplayContext& context) {
    std::array<std::uint8_t, 4> bytes{};
    context.access.Memory().CopyOut(Area::ValueScratch, kScratchValue, bytes);
    return bytes;
}

}  // namespace sim
