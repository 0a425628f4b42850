// The language libraries and their sources: each .ts file is complete and both hold the same texts;
// every fixed message box text has a translation in each library; each library exports only its
// resource registration and needs no library of this project; the choice of language; and a missing,
// broken or wrong library refused with a message.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "simulator/app/ui_language.h"
#include "simulator/hosts/ui_text/message_text.h"
#include "simulator/memory/converter_binding.h"
#include "simulator/online/driver_binding.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/process.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"en", "tw"};

std::string TsPath(const std::string& lang) {
    return std::string(HMI_SOURCE_DIR) + "/resources/uires_" + lang + "/hmisim_" + lang + ".ts";
}

std::string LibraryPath(const std::string& lang) {
    return std::string(HMI_RUN_DIR) + "/libuires_" + lang + ".so";
}

// A .ts file as (context, source) -> what is wrong with its translation ("" when it is done).
std::map<std::pair<QString, QString>, QString> ReadTs(const std::string& path) {
    std::map<std::pair<QString, QString>, QString> entries;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") context = xml.readElementText();
        if (xml.name() == u"source") source = xml.readElementText();
        if (xml.name() != u"translation") continue;
        const QString type = xml.attributes().value(QStringLiteral("type")).toString();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        entries[{context, source}] = !type.isEmpty() ? type : text.trimmed().isEmpty() ? QStringLiteral("empty") : QString();
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return entries;
}

TEST(UiTexts, EveryTranslationIsFinishedAndBothLanguagesHoldTheSameTexts) {
    std::set<std::pair<QString, QString>> sources[2];
    for (int k = 0; k < 2; ++k) {
        for (const auto& [key, problem] : ReadTs(TsPath(kLanguages[k]))) {
            sources[k].insert(key);
            EXPECT_TRUE(problem.isEmpty()) << TsPath(kLanguages[k]) << ": " << key.first.toStdString() << " \""
                                           << key.second.toStdString() << "\" is " << problem.toStdString();
        }
    }
    EXPECT_FALSE(sources[0].empty());
    for (const auto& key : sources[0])
        EXPECT_TRUE(sources[1].count(key)) << "only in en: " << key.second.toStdString();
    for (const auto& key : sources[1])
        EXPECT_TRUE(sources[0].count(key)) << "only in tw: " << key.second.toStdString();
}

// Every text the window code hands to the translation (tr(), translate, the marked lists), as Qt's own
// lupdate finds it, has a finished translation in both languages: a text added to a window without
// one fails here.
TEST(UiTexts, EveryTextOfTheWindowCodeIsTranslatedInBothLanguages) {
    const fs::path found = sim::test::ScratchFolder() / "found.ts";
    const std::string source = HMI_SOURCE_DIR;
    const sim::test::ProgramRun run = sim::test::RunCommand(
        std::string(HMI_LUPDATE) + " -silent -locations none -I " + source + " " + source + "/simulator/hosts/qt " + source +
        "/simulator/app -ts " + found.string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto texts = ReadTs(found.string());
    EXPECT_GT(texts.size(), 20u);  // lupdate found the windows' texts
    for (const std::string lang : kLanguages) {
        const auto translated = ReadTs(TsPath(lang));
        for (const auto& [key, unused] : texts) {
            const auto at = translated.find(key);
            EXPECT_TRUE(at != translated.end() && at->second.isEmpty())
                << TsPath(lang) << " lacks " << key.first.toStdString() << " \"" << key.second.toStdString() << "\"";
        }
    }
}

// Runs before any library of this program loads a language: a wrong library must not find one loaded.
TEST(UiTexts, AMissingBrokenOrWrongLibraryIsRefusedWithAMessage) {
    const fs::path folder = sim::test::ScratchFolder();
    fs::create_directories(folder / "missing");
    fs::create_directories(folder / "broken");
    std::ofstream(folder / "broken" / "libuires_tw.so") << "not a library";
    fs::create_directories(folder / "wrong");
    fs::copy_file(LibraryPath("en"), folder / "wrong" / "libuires_tw.so");
    struct Case {
        const char* folder;
        std::string saysAtStart;
    };
    const Case cases[] = {
        {"missing", "cannot load " + (folder / "missing" / "libuires_tw.so").string()},
        {"broken", "cannot load " + (folder / "broken" / "libuires_tw.so").string()},
        {"wrong", (folder / "wrong" / "libuires_tw.so").string() + " holds no tw texts"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InstallUiTexts(UiLanguage::TraditionalChinese, (folder / c.folder).string(), error)) << c.folder;
        EXPECT_TRUE(error.starts_with(c.saysAtStart)) << error;
        EXPECT_TRUE(error.ends_with("; the default texts are shown")) << error;
    }
    // The default texts need no library.
    std::string error;
    EXPECT_TRUE(InstallUiTexts(UiLanguage::Default, (folder / "missing").string(), error));
    EXPECT_EQ(error, "");
}

TEST(UiTexts, EveryFixedMessageHasATranslationInEachLibrary) {
    const char* const messages[] = {
        "File Error",
        ConverterBinding::kMissingMessage.data(),
        online_text::kUnsupportedPlc,
        online_text::kPortError,
        online_text::kBaudError,
        online_text::kParityError,
        online_text::kDataBitsError,
        online_text::kStopBitsError,
        online_text::kPortMissing,
        online_text::kRegisterNameError,
        "Monitor",
    };
    for (const std::string lang : kLanguages) {
        // Loading the library registers its resources; the translator reads them without installing.
        std::string error;
        ASSERT_TRUE(InstallUiTexts(*ParseUiLanguage(lang), HMI_RUN_DIR, error)) << error;
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromStdString(":/uires/" + lang + "/hmisim.qm"))) << lang;
        for (const char* message : messages) {
            const QString shown = translator.translate(kMessageBoxContext, message);
            EXPECT_FALSE(shown.isEmpty()) << lang << ": " << message;
            // People search for these words and scripts match them: in English they stand as written.
            if (lang == "en") {
                EXPECT_EQ(shown.toStdString(), message);
            }
        }
    }
    // The last library installed answers the message boxes, and Qt's own buttons speak its language.
    EXPECT_EQ(ShownMessage(online_text::kUnsupportedPlc), "線上模擬尚未支援此型號的 PLC！");
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"))
        << "Qt's Traditional Chinese texts (qt6-translations-l10n) are not installed";
    // Composed texts are translated line by line through their templates, the parts kept.
    const char* const refusals[] = {"\"%1\" on link %2 names no register", "cannot read %1"};
    struct Case {
        std::string context, text, shown;
    } cases[] = {
        {kMessageBoxContext, "/x/plant.pnl: cannot open the file", "/x/plant.pnl：無法開啟檔案"},
        {kMessageBoxContext, std::string(online_text::kPortMissing) + "\nDevice: /dev/ttyS0 (from COM1)",
         "找不到序列埠，或序列埠已被佔用！\n裝置：/dev/ttyS0 (from COM1)"},
        {kMessageBoxContext, "nothing the translation knows", "nothing the translation knows"},
        {"sim::WatchList", "\"QQ 5\" on link 0 names no register", "連線 0 上的「QQ 5」不是暫存器"},
        {"sim::WatchList", "cannot read /a/b.json", "無法讀取 /a/b.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.context == kMessageBoxContext ? ShownMessage(c.text) : ShownText(c.context.c_str(), c.text, refusals),
                  c.shown)
            << c.text;
}

std::string ReadCommand(const std::string& command) {
    return sim::test::RunCommand(command).out;
}

// Names the sanitizer runtimes and the linker may add to any instrumented library.
bool IsToolchainSymbol(const std::string& name) {
    for (const char* prefix : {"__asan", "__ubsan", "__lsan", "__sanitizer", "__odr_asan", "___asan"})
        if (name.starts_with(prefix)) return true;
    return name == "_init" || name == "_fini" || name == "_edata" || name == "_end" || name == "__bss_start";
}

TEST(UiTexts, EachLibraryExportsOnlyItsResourceRegistrationAndNeedsNoProjectLibrary) {
    for (const std::string lang : kLanguages) {
        std::istringstream symbols(ReadCommand("nm -DC --defined-only " + LibraryPath(lang) + " 2>/dev/null"));
        std::set<std::string> exported;
        for (std::string line; std::getline(symbols, line);) {
            // "address type name": the name is what follows the second space.
            const std::string symbol = line.substr(line.find(' ', line.find(' ') + 1) + 1);
            if (!IsToolchainSymbol(symbol)) exported.insert(symbol);
        }
        const std::string name = "uires_" + lang;
        EXPECT_EQ(exported, (std::set<std::string>{"qInitResources_" + name + "()", "qCleanupResources_" + name + "()"}))
            << LibraryPath(lang);
        std::istringstream dynamic(ReadCommand("readelf -d " + LibraryPath(lang) + " 2>/dev/null"));
        for (std::string line; std::getline(dynamic, line);) {
            if (line.find("(NEEDED)") == std::string::npos) continue;
            const std::string library = line.substr(line.find('[') + 1);
            for (const char* system : {"libc.", "libm.", "libstdc++.", "libgcc_s.", "libasan.", "libubsan.", "libQt6Core."})
                if (library.starts_with(system)) goto allowed;
            ADD_FAILURE() << LibraryPath(lang) << " needs " << library;
        allowed:;
        }
    }
}

TEST(UiTexts, TheCommandLineThenTheEnvironmentThenTheLocaleChoose) {
    using L = UiLanguage;
    struct Case {
        std::optional<L> option;
        const char* environment;
        const char* locale;
        L chosen;
        bool warned;
    };
    const Case cases[] = {
        {L::English, "tw", "zh_TW.UTF-8", L::English, false},
        {L::Default, "en", "en_US.UTF-8", L::Default, false},
        {std::nullopt, "tw", "en_US.UTF-8", L::TraditionalChinese, false},
        {std::nullopt, "cn", "en_US.UTF-8", L::Default, false},
        {std::nullopt, "", "zh_TW.UTF-8", L::TraditionalChinese, false},
        {std::nullopt, nullptr, "zh_HK", L::TraditionalChinese, false},
        {std::nullopt, nullptr, "zh_CN.UTF-8", L::Default, false},
        {std::nullopt, nullptr, "en", L::English, false},
        {std::nullopt, nullptr, "en_GB.ISO-8859-1", L::English, false},
        {std::nullopt, nullptr, "en_US.UTF-8@euro", L::English, false},
        {std::nullopt, nullptr, "zh_SG.UTF-8", L::Default, false},
        {std::nullopt, nullptr, "eng", L::English, false},
        {std::nullopt, nullptr, "C.UTF-8", L::English, false},
        {std::nullopt, nullptr, "POSIX", L::English, false},
        {std::nullopt, nullptr, "", L::English, false},
        {std::nullopt, "TW", "en_US", L::English, true},
    };
    for (const Case& c : cases) {
        std::string warning;
        EXPECT_EQ(ChooseUiLanguage(c.option, c.environment, c.locale, warning), c.chosen)
            << (c.environment ? c.environment : "-") << " " << c.locale;
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
    }
}

}  // namespace
}  // namespace sim
