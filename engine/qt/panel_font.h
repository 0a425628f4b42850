#pragma once
// The one font every text of the panel is drawn with, loaded from its file rather than asked of the
// machine's font configuration: a screenshot taken on one machine holds on another, and a machine
// whose fontconfig knows no font (or substitutes another) still draws every character of a project,
// Chinese included. The file is WenQuanYi Micro Hei (Debian's fonts-wqy-microhei), which covers Latin
// and CJK; the build may name another file (HMI_PANEL_FONT_FILE).

#include <QFont>
#include <string>

namespace engine {

// The panel font at `pixelSize`: no hinting, no sub-pixel colours and no fallback to other fonts for a
// missing character, since all three would follow the machine's settings.
QFont PanelFont(int pixelSize);

// The font file the panel font is loaded from.
std::string PanelFontFile();

}  // namespace engine
