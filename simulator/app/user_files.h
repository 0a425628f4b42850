#pragma once
// Where the simulator keeps what belongs to the user rather than to a project: the register window's
// rows of each project, in the user's state folder ($XDG_STATE_HOME/hmisim, by default
// ~/.local/state/hmisim). An installed demo lies in a folder the user cannot write, and a file saved
// beside it by root would belong to nobody who uses it.

#include <string>

namespace sim {

// The user's folder for the simulator's state: XDG_STATE_HOME/hmisim, else HOME/.local/state/hmisim;
// empty when neither variable is set.
std::string UserStateFolder();

// The register window's file of `projectPath` in the user's state folder: "NAME-HASH.watch.json", the
// hash of the project's absolute path keeping two projects of one name apart. Made ready for saving:
// the folder is created, and a table an earlier version saved beside the project ("NAME.watch.json") is
// copied in the first time. Beside the project, as before, when the user has no state folder.
std::string UserWatchFile(const std::string& projectPath);

}  // namespace sim
