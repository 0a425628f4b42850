// Feeds arbitrary bytes to the page-by-page opening (the index pass, then every page read) and holds
// it to the whole-file reader: a file the whole-file reader accepts opens page by page with every page
// read and writes back the same. Nothing crashes either way.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/pnl/pnl_reader.h"
#include "engine/pnl/pnl_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_pnl_paged_" + std::to_string(getpid()) + ".pnl";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::string error;
    auto whole = engine::ReadDrawingText(text, path, error);
    auto paged = engine::OpenDrawingFile(path, error);
    if (!paged) {
        if (whole) std::abort();  // refused page by page, accepted whole
        return 0;
    }
    paged->File()->onPageError = [](const std::string&) {};
    bool allRead = true;
    for (int p = 0; p < paged->PageCount(); ++p) {
        engine::Page& page = *paged->PageAt(p);
        for (int i = 0; i < page.OutlineCount(); ++i) page.OutlineConfigText(i);
        allRead = page.ReadObjects() && allRead;
    }
    // Page by page is allowed to be more lenient outside the pages (the index pass checks structure, not
    // every value there), never less, and never to read a page differently.
    if (whole && (!allRead || engine::WriteDrawingText(*whole) != engine::WriteDrawingText(*paged))) std::abort();
    return 0;
}
