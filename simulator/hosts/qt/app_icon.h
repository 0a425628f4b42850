#pragma once
// The program's icon for its windows: the panel drawn in packaging/hmisim.svg (the icon the desktop
// entry names), painted here so that the window shows it without Qt's SVG plug-in and without an
// installed icon theme.

#include <QIcon>

namespace sim {

QIcon AppIcon();

}  // namespace sim
