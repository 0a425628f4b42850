#include "engine/qt/panel_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace engine {
namespace {

// The family inside the file (a collection: the proportional face and a monospaced one).
constexpr const char* kFamily = "WenQuanYi Micro Hei";

// The family loaded from the file, once per process; the family by name (whatever the machine offers
// for it) when the file cannot be loaded, which is said once.
const QString& LoadedFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(PanelFontFile()));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.contains(QString::fromLatin1(kFamily))) return QString::fromLatin1(kFamily);
        if (!families.isEmpty()) return families.front();
        std::fprintf(stderr, "the panel font %s cannot be loaded: texts are drawn with the machine's fonts\n",
                     PanelFontFile().c_str());
        return QString::fromLatin1(kFamily);
    }();
    return family;
}

}  // namespace

std::string PanelFontFile() {
    return HMI_PANEL_FONT_FILE;
}

QFont PanelFont(int pixelSize) {
    QFont font(LoadedFamily());
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    return font;
}

}  // namespace engine
