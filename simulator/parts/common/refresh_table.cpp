#include "simulator/parts/common/display_context.h"

namespace sim {

RefreshHandler RefreshHandlerFor(int type) {
    const PartTypeRow* row = FindPartType(type);
    return row ? row->refresh : nullptr;
}

}  // namespace sim
