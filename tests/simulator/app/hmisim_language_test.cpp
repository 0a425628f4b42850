// hmisim in the language a user chooses: a message box the program raises on its own (the missing skin
// picture of a run started outside the run folder) reported on stderr in English, in Traditional
// Chinese or with its fixed text, whether the choice comes from --lang, HMISIM_LANG or the locale; and a
// run whose language library is missing says so once and goes on with the fixed texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// A project with one empty 640 x 480 page; model 1 has a skin, whose picture the scratch folder lacks.
std::string Project() {
    projectbuilder::DrawingBuilder drawing;
    drawing.Page(0).SetExtraText(projectbuilder::ProjectSettingsBuilder().StartScreen(0).Text());
    drawing.Page(0).SetSize(640, 480);
    std::string path = (sim::test::ScratchFolder() / "page.pnl").string(), error;
    if (!drawing.Write(path, error)) ADD_FAILURE() << "cannot write " << path << ": " << error;
    return path;
}

std::string Script() {
    fs::path path = sim::test::ScratchFolder() / "wait.script";
    std::ofstream(path) << "wait 10\n";
    return path.string();
}

// The lines hmisim itself wrote on stderr (its own lines and the message boxes), without what Qt says
// about its environment.
std::string OwnLines(const std::string& err) {
    std::istringstream lines(err);
    std::string own;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("hmisim:") || line.starts_with("message box:")) own += line + "\n";
    return own;
}

// Runs `program` headless in the scratch folder with the language settings of the environment cleared
// and `environment` (assignments) and `arguments` added.
sim::test::HmisimRun RunIn(const std::string& program, const std::string& environment,
                              const std::string& arguments) {
    const fs::path folder = sim::test::ScratchFolder();
    const std::string command = "cd " + folder.string() +
                                " && env -u LC_ALL -u LC_MESSAGES -u LANG -u HMISIM_LANG QT_QPA_PLATFORM=offscreen " +
                                environment + " " + program + " --headless --project " + Project() +
                                " --model 1 --script " + Script() + " " + arguments + " 2>" +
                                (folder / "stderr.txt").string();
    return sim::test::RunCommand(command, folder / "stderr.txt");
}

// English shows the program's own message texts as they are written.
const std::string kFixed = "message box: File Error\n", kEnglish = kFixed,
                  kChinese = "message box: 檔案錯誤\n";

struct LanguageCase {
    std::string environment, arguments, says;
};

// Runs each case with the program of the run folder. Which of --lang, HMISIM_LANG and the locale wins in
// every combination is the unit test's (tests/resources/ui_texts_test.cpp); these show the program obeys.
void ExpectEach(const std::vector<LanguageCase>& cases) {
    // Without skins beside the program the start shows the "File Error" box in the chosen language.
    const std::string program = sim::test::ProgramWithoutSkins();
    for (const LanguageCase& c : cases) {
        const sim::test::HmisimRun run = RunIn(program, c.environment, c.arguments);
        EXPECT_EQ(run.status, 0) << c.environment << " " << c.arguments << "\n" << run.err;
        EXPECT_EQ(OwnLines(run.err), c.says) << c.environment << " " << c.arguments;
    }
}

TEST(HmisimLanguage, TheCommandLineChoosesTheLanguageOfTheMessageBoxes) {
    ExpectEach({{"", "--lang cn", kFixed}, {"", "--lang en", kEnglish}, {"HMISIM_LANG=en", "--lang tw", kChinese}});
}

TEST(HmisimLanguage, WithoutTheOptionTheEnvironmentOrTheLocaleChooses) {
    ExpectEach({{"HMISIM_LANG=tw LANG=en_US.UTF-8", "", kChinese},
                {"LANG=zh_HK.UTF-8", "", kChinese},
                // One language a run: a C or unset locale is English, not the Chinese menus beside English
                // windows.
                {"LANG=C", "", kEnglish},
                {"", "", kEnglish},
                {"LANG=zh_CN.UTF-8", "", kFixed},
                {"HMISIM_LANG=fr LANG=en_GB.UTF-8", "",
                 "hmisim: HMISIM_LANG=fr names no language (en, tw or cn); passed over\n" + kEnglish}});
}

TEST(HmisimLanguage, AMissingLanguageLibraryFallsBackToTheFixedTexts) {
    // The program alone in a folder of its own: no language library beside it.
    const fs::path alone = sim::test::ScratchFolder() / "alone";
    fs::create_directories(alone);
    fs::copy_file(fs::path(HMI_RUN_DIR) / "hmisim", alone / "hmisim");
    const sim::test::HmisimRun run = RunIn((alone / "hmisim").string(), "", "--lang tw");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string own = OwnLines(run.err);
    EXPECT_TRUE(own.starts_with("hmisim: cannot load " + (alone / "libuires_tw.so").string())) << own;
    EXPECT_TRUE(own.ends_with("; the default texts are shown\nmessage box: File Error\n")) << own;
}

TEST(HmisimLanguage, AnUnknownLanguageIsABadStart) {
    const sim::test::HmisimRun run = RunIn(std::string(HMI_RUN_DIR) + "/hmisim", "", "--lang fr");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(OwnLines(run.err).starts_with("hmisim: --lang is en, tw or cn\n")) << run.err;
}

}  // namespace
}  // namespace sim
