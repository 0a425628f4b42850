// projectbuilder: writes project drawings made by the builder library.
//   projectbuilder demo TABLE.json OUT.pnl         a project from its screen table (the demo's:
//                                                  demo/demo-screens.json)
//   projectbuilder demo-online OUT.pnl             the online demo, against the demo PLC (tools/plcsim)
//   projectbuilder keypads OUT.pnl                 the keyboard drawing of the popup keyboards
//   projectbuilder --scale SCREENS PARTS OUT.pnl   a large project of the demo's part types (bench/)
// Errors go to stderr with exit status 1; a bad command line gives the usage and status 2.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/pnl/pnl_writer.h"
#include "tools/projectbuilder/demo_project.h"
#include "tools/projectbuilder/keypads.h"
#include "tools/projectbuilder/online_demo_project.h"
#include "tools/projectbuilder/scale_project.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: projectbuilder demo TABLE.json OUT.pnl\n       projectbuilder demo-online OUT.pnl\n"
                 "       projectbuilder keypads OUT.pnl\n"
                 "       projectbuilder --scale SCREENS PARTS OUT.pnl\n");
    return 2;
}

// A whole positive count, or 0.
int Count(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value > 0 && value <= 1000000 ? static_cast<int>(value) : 0;
}

int WriteScale(int argc, char** argv) {
    const int screens = Count(argv[2]), parts = Count(argv[3]);
    if (argc != 5 || !screens || !parts) return Usage();
    std::string error;
    if (!projectbuilder::WriteScaleProject(screens, parts, argv[4], error)) {
        std::fprintf(stderr, "projectbuilder: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "--scale") return WriteScale(argc, argv);
        const std::string command = argc >= 3 ? argv[1] : "";
        const bool table = command == "demo";
        if (argc != (table ? 4 : 3) || (!table && command != "demo-online" && command != "keypads")) return Usage();
        std::unique_ptr<engine::Drawing> drawing = table ? projectbuilder::DemoProject(argv[2])
                                                   : command == "demo-online"
                                                       ? projectbuilder::OnlineDemoProject()
                                                       : projectbuilder::KeypadsDrawing();
        const char* out = argv[argc - 1];
        std::string error;
        if (!engine::WriteDrawingFile(*drawing, out, error)) {
            std::fprintf(stderr, "projectbuilder: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "projectbuilder: %s\n", e.what());
        return 1;
    }
    return 0;
}
