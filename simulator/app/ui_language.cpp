#include "simulator/app/ui_language.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QTranslator>
#include <filesystem>

namespace sim {
namespace {

struct LanguageRow {
    UiLanguage language;
    std::string_view word;     // on the command line and in HMISIM_LANG
    std::string_view library;  // beside the program; empty: the built-in texts
};

constexpr LanguageRow kLanguages[] = {
    {UiLanguage::Default, "cn", ""},
    {UiLanguage::English, "en", "libuires_en.so"},
    {UiLanguage::TraditionalChinese, "tw", "libuires_tw.so"},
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

UiLanguage LanguageOfLocale(std::string_view locale) {
    const std::string_view name = LanguageAndTerritory(locale);
    if (name == "zh_TW" || name == "zh_HK") return UiLanguage::TraditionalChinese;
    if (name == "en" || name.starts_with("en_")) return UiLanguage::English;
    return UiLanguage::Default;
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
