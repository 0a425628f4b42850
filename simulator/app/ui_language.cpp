#include "simulator/app/ui_language.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>

namespace sim {
namespace {

struct LanguageRow {
    UiLanguage language;
    std::string_view word;     // on the command line and in HMISIM_LANG
    std::string_view library;  // beside the program; empty: the built-in texts
    std::string_view qtTexts;  // Qt's own texts (its buttons and dialogs) in Qt's translations folder
};

constexpr LanguageRow kLanguages[] = {
    {UiLanguage::Default, "cn", "", "qtbase_zh_CN"},
    {UiLanguage::English, "en", "libuires_en.so", ""},
    {UiLanguage::TraditionalChinese, "tw", "libuires_tw.so", "qtbase_zh_TW"},
};

const LanguageRow& RowOf(UiLanguage language) {
    for (const LanguageRow& row : kLanguages)
        if (row.language == language) return row;
    return kLanguages[0];
}

// "zh_TW.UTF-8" -> "zh_TW": the language and territory, without code set or modifier.
std::string_view LanguageAndTerritory(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

// Chinese locales get their script; every other locale (C and POSIX too) English, so that a run never
// mixes the Simplified Chinese menus with English windows.
UiLanguage LanguageOfLocale(std::string_view locale) {
    const std::string_view name = LanguageAndTerritory(locale);
    if (name == "zh_TW" || name == "zh_HK") return UiLanguage::TraditionalChinese;
    if (name == "zh" || name.starts_with("zh_")) return UiLanguage::Default;
    return UiLanguage::English;
}

// Qt's own texts in the language of the run (its message box buttons, its file dialog), from the
// translations Debian ships in qt6-translations-l10n. Without them Qt's English texts stay.
void InstallQtTexts(const LanguageRow& row) {
    if (row.qtTexts.empty()) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QString::fromLatin1(row.qtTexts.data(), static_cast<qsizetype>(row.qtTexts.size()));
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

std::optional<UiLanguage> ParseUiLanguage(std::string_view word) {
    for (const LanguageRow& row : kLanguages)
        if (row.word == word) return row.language;
    return std::nullopt;
}

UiLanguage ChooseUiLanguage(std::optional<UiLanguage> option, const char* environment, std::string_view locale,
                            std::string& warning) {
    if (option) return *option;
    if (environment && *environment) {
        if (auto chosen = ParseUiLanguage(environment)) return *chosen;
        warning = std::string("HMISIM_LANG=") + environment + " names no language (en, tw or cn); passed over";
    }
    return LanguageOfLocale(locale);
}

std::string LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

std::string UiLibraryName(UiLanguage language) {
    return std::string(RowOf(language).library);
}

bool InstallUiTexts(UiLanguage language, const std::string& folder, std::string& error) {
    const LanguageRow& row = RowOf(language);
    InstallQtTexts(row);
    if (row.library.empty()) return true;
    const std::string path = (std::filesystem::path(folder) / row.library).string();
    // Loading the library registers its resources (rcc's registration runs as the library loads); the
    // handle is kept for the run, since the translation reads the resource data in place.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const char* reason = dlerror();
        error = "cannot load " + path + (reason ? std::string(" (") + reason + ")" : std::string()) +
                "; the default texts are shown";
        return false;
    }
    // One translator for the run, owned by the application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString resource = QStringLiteral(":/uires/%1/hmisim.qm").arg(QLatin1String(row.word.data(), row.word.size()));
    if (!translator->load(resource) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        error = path + " holds no " + std::string(row.word) + " texts; the default texts are shown";
        return false;
    }
    return true;
}

}  // namespace sim
