#pragma once
// Finds a project's mistakes before they reach a panel: walks every page of a started panel and
// reports, one line each, what the running panel would silently get wrong.
//   - a register that resolves to no memory area, or to an index outside its area;
//   - a screen switch that goes to a screen the drawing does not hold;
//   - a popup window larger than the model's drawing area.
// Each line reads "screen N, OBJECT[, line L]: what is wrong".

#include <string>
#include <vector>

namespace sim {

class Panel;

// The findings of the started `panel`'s project, in page and object order; empty when it is clean.
std::vector<std::string> CheckProject(Panel& panel);

}  // namespace sim
