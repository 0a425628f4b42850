// hmisim started the way a new user starts it: asking for help, for its version, without a project,
// with a drawing that has no pages, with a model that has no skin. Each case checks the exit status
// and the first line of what the program says.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/hmisim_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace sim {
namespace {

namespace fs = std::filesystem;
using projectbuilder::DrawingBuilder;

using ProgramRun = sim::test::HmisimRun;

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The program's own first line on stderr; Qt may warn about its environment before it.
std::string FirstOwnLine(const std::string& err) {
    size_t at = err.starts_with("hmisim:") ? 0 : err.find("\nhmisim:");
    if (at == std::string::npos) return "";
    return FirstLine(err.substr(at == 0 ? 0 : at + 1));
}

// The environment of a run on the offscreen platform, and of a window run on a machine without a
// display (no X, no Wayland, no platform chosen).
constexpr const char* kOffscreen = "QT_QPA_PLATFORM=offscreen";
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

// Runs hmisim with `arguments` in the test's folder, by default on the offscreen platform.
ProgramRun Hmisim(const std::string& arguments, const std::string& environment = kOffscreen) {
    fs::path folder = sim::test::ScratchFolder();
    std::string command = "cd " + folder.string() + " && " + environment + " " + HMI_RUN_DIR + "/hmisim " +
                          arguments + " 2>" + (folder / "stderr.txt").string();
    return sim::test::RunCommand(command, folder / "stderr.txt");
}

std::string Script() {
    fs::path path = sim::test::ScratchFolder() / "empty.script";
    std::ofstream(path) << "wait 10\n";
    return path.string();
}

// A project with one empty 640 x 480 page, or with no page at all.
std::string Project(bool withPage) {
    DrawingBuilder drawing;
    if (withPage) {
        drawing.Page(0).SetExtraText(projectbuilder::ProjectSettingsBuilder().StartScreen(0).Text());
        drawing.Page(0).SetSize(640, 480);
    }
    std::string path = (sim::test::ScratchFolder() / (withPage ? "page.pnl" : "nopage.pnl")).string(),
                error;
    EXPECT_TRUE(drawing.Write(path, error)) << error;
    return path;
}

TEST(HmisimCommandLine, HelpAndVersionAnswerOnStdout) {
    struct Case {
        const char* arguments;
        const char* firstLine;
        const char* alsoSays;
    };
    const Case cases[] = {
        {"--help", "usage: hmisim [--project FILE.pnl] [--model N] [--mode 1|2] [--converters DIR]",
         "Script commands"},
        {"-h", "usage: hmisim [--project FILE.pnl] [--model N] [--mode 1|2] [--converters DIR]",
         "expect AREA INDEX[@S] VALUE"},
        {"--project x.pnl --help",
         "usage: hmisim [--project FILE.pnl] [--model N] [--mode 1|2] [--converters DIR]", "--headless"},
        {"--version", "hmisim 0.1", "hmisim"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Hmisim(c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << "\n" << run.err;
        EXPECT_EQ(FirstLine(run.out), c.firstLine) << c.arguments;
        EXPECT_NE(run.out.find(c.alsoSays), std::string::npos) << c.arguments;
        EXPECT_EQ(run.err, "") << c.arguments;
    }
}

TEST(HmisimCommandLine, BadStartsSayWhatIsWrong) {
    const std::string script = Script(), noPages = Project(false), onePage = Project(true);
    const fs::path folderNamedLikeAProject = sim::test::ScratchFolder() / "x.pnl";
    fs::create_directories(folderNamedLikeAProject);
    struct Case {
        std::string arguments;
        int status;
        std::string firstLine;
        std::string environment = kOffscreen;
    };
    const Case cases[] = {
        {"--frobnicate 1", 2, "hmisim: unknown option --frobnicate"},
        // An unknown flag is named as such, not as one that lacks its value.
        {"--frobnicate", 2, "hmisim: unknown option --frobnicate"},
        {"--project", 2, "hmisim: missing value after --project"},
        {"--zoom 300 --project " + onePage, 2, "hmisim: zoom is a percentage from 50 to 200, not \"300\""},
        {"--check --project " + onePage + " --zoom 50", 2,
         "hmisim: --zoom sizes the panel window and needs a window run"},
        // A window run without a display says what runs without one, before Qt would abort.
        {"--project " + onePage, 2,
         "hmisim: the panel window needs a display (DISPLAY is not set); without one, run a script with "
         "--headless or list the project's mistakes with --check",
         kNoDisplay},
        // A folder is not read as a drawing of broken JSON.
        {"--check --project " + folderNamedLikeAProject.string(), 2,
         "hmisim: " + folderNamedLikeAProject.string() + " is a folder, not a project file"},
        {"--headless --project " + folderNamedLikeAProject.string() + " --script " + script, 2,
         "hmisim: " + folderNamedLikeAProject.string() + " is a folder, not a project file"},
        {"--headless --project " + onePage + " --script " + script + " --watch w.json", 2,
         "hmisim: --watch opens the register window and needs a window run"},
        {"--check --project " + onePage + " --watch w.json", 2,
         "hmisim: --watch opens the register window and needs a window run"},
        // Without --project and without the design tool's hand-off file next to the program.
        {"--headless --script " + script, 2,
         std::string("hmisim: no project: found no Temp.dat in ") + HMI_RUN_DIR +
             "; start hmisim with --project FILE.pnl [--model N], or from the design tool"},
        {"--headless --project " + noPages + " --script " + script, 2,
         "hmisim: " + noPages + ": the drawing has no pages"},
        // A model without a skin runs, and says so once.
        {"--headless --project " + onePage + " --model 99 --script " + script, 0,
         "hmisim: model 99 has no skin; the panel runs without one"},
        // A check cannot hold popups against a drawing area it does not know.
        {"--check --project " + onePage + " --model 99", 0,
         "hmisim: model 99 has no skin; popup window sizes are not checked"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Hmisim(c.arguments, c.environment);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_EQ(FirstOwnLine(run.err), c.firstLine) << c.arguments;
    }
}

// A usage error names the mistake and points at --help in one more line, instead of the whole help.
TEST(HmisimCommandLine, AUsageErrorPointsAtTheHelp) {
    ProgramRun run = Hmisim("--frobnicate");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "hmisim: unknown option --frobnicate\nTry 'hmisim --help' for the options and the script "
                       "commands.\n");
    EXPECT_EQ(run.out, "");
}

// A plain run says nothing of its own but its summary (the skin's picture is missing in the test's
// folder, which its message box reports), and nothing of Qt's either, not even the warning about a
// missing XDG_RUNTIME_DIR, as in most CI containers.
TEST(HmisimCommandLine, AModelWithASkinRunsWithoutAWord) {
    for (const char* environment : {kOffscreen, "env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen"}) {
        ProgramRun run =
            Hmisim("--headless --project " + Project(true) + " --model 1 --script " + Script(), environment);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(FirstOwnLine(run.err), "") << run.err;
        std::string others = run.err;
        while (others.starts_with("message box: ")) others.erase(0, others.find('\n') + 1);
        EXPECT_EQ(others, "1 script, 0 expectations, 0 failed\n") << environment;
    }
}

}  // namespace
}  // namespace sim
