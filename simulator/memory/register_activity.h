#pragma once
// What the parts read from and write to the panel memory, for an observer that keeps statistics (the
// coverage report). Called on the window thread.

#include <cstdint>

#include "converters/include/panel_areas.h"

namespace sim {

class RegisterActivity {
  public:
    virtual ~RegisterActivity() = default;
    // A part read the register at `index` of `area` through link `link` (0 the panel, 1 and 2 the PLCs).
    virtual void RegisterRead(int link, Area area, std::int32_t index) = 0;
    // Whether RegisterRead is wanted at all: telling a read costs a lookup of its area on every read
    // of every refresh tick, which an observer of writes alone should not make the panel pay.
    virtual bool WantsReads() const { return true; }
    // A value was stored at `index` of `area` in data format `format` (7 for a bit).
    virtual void RegisterWritten(Area area, std::int32_t index, int format) = 0;
};

}  // namespace sim
