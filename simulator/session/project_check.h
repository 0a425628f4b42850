#pragma once
// Finds a project's mistakes before they reach a panel: walks every page of a started panel and
// reports, one line each, what the running panel would silently get wrong.
//   - a register that resolves to no memory area, or to an index outside its area;
//   - a display condition bit that is no bit (the part would never show);
//   - a screen switch that goes to a screen the drawing does not hold;
//   - a combination key whose screen jump goes to a screen the drawing does not hold;
//   - a popup window larger than the model's drawing area, and a base screen larger than it (the
//     panel shows only its top-left part);
//   - a picture file an image names that is not there (relative names are looked for next to the
//     drawing, as the renderer looks for them);
//   - a register of the recipe table or of an alarm table (page 0's "Lock2" and "Lock1") that
//     resolves to no area, or alarms that run past the end of their area;
//   - two parts that write the same register in different data formats;
//   - a PLC register on station 0 (broadcast: no PLC answers a read).
// Each line reads "screen N, OBJECT[, line L]: what is wrong". Part findings come in page and object
// order, the station findings after them, the project tables' last; a line is reported once.

#include <string>
#include <vector>

namespace sim {

class PanelRuntime;

// The findings of the started `panel`'s project; empty when it is clean.
std::vector<std::string> CheckProject(PanelRuntime& panel);

}  // namespace sim
