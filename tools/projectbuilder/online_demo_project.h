#pragma once
// The online demo: one 800 x 600 screen (model 0) whose parts read and write PLC 1, a Modbus RTU slave
// on COM1 at 115200 baud, 8N1, stations 1 and 2: the demo PLC of tools/plcsim. What it shows and
// operates (station 1 unless said):
//   4x 0  seconds counted by the PLC         numeric display
//   4x 1  a level running 0..100 and back    numeric display and bar graph
//   4x 3  4242, fixed; station 2's 5252      numeric displays side by side (D 3@1 and D 3@2)
//   4x 4  the PLC's count of coils 0..3 set  numeric display
//   4x 5  a set point                        numeric input
//   0x 0..3  pump, fan, valve, heater        toggle switches with their lamps
//   0x 10 the PLC's heartbeat, once a second lamp

#include <memory>

#include "engine/model/drawing.h"

namespace projectbuilder {

std::unique_ptr<engine::Drawing> OnlineDemoProject();

}  // namespace projectbuilder
