#pragma once
// How the program speaks on stderr: its name, then the text in the chosen language where it has a
// translation.

#include <cstdio>
#include <string>

#include "simulator/hosts/ui_text/message_text.h"

namespace sim {

inline void Say(const std::string& text) {
    std::fprintf(stderr, "hmisim: %s\n", ShownMessage(text).c_str());
}

}  // namespace sim
