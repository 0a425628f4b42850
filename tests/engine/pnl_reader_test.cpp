/*
 * Tests the PNL drawing reader in its two modes. The whole-file mode (ReadDrawingText,
 * ReadDrawingFile) parses everything at once. The page-by-page mode (OpenDrawingFile) first
 * indexes the file's pages, gives each page's header fields and per-object outlines (type code,
 * configuration text) without reading objects, and reads a page's objects only when first asked
 * for. The tests check that both modes fill in defaults and convert text the same way, and that
 * they reject malformed input with the file name, a JSON-pointer place and a reason. The
 * page-by-page tests also check that they produce what the whole-file reader produces, that kept
 * pages are copied deeply on reopen, and that a file changed after opening is refused.
 */
#include "engine/pnl/pnl_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/pnl/codepage.h"
#include "engine/pnl/pnl_writer.h"

namespace engine {
namespace {

// Passes the fixed file name "t.pnl", so every error in kMalformed starts with it. The error is
// copied out even on success, and errorOut may be null.
std::unique_ptr<Drawing> Read(const std::string& text, std::string* errorOut = nullptr) {
    std::string error;
    auto drawing = ReadDrawingText(text, "t.pnl", error);
    if (errorOut) *errorOut = error;
    return drawing;
}

// An empty object becomes a visible "rect" with the reader's default styles, and a page with no
// width or height gets 800 by 600.
TEST(PnlReader, MissingKeysTakeDefaults) {
    auto drawing = Read(R"({"pages": [{"objects": [{}, {"kind": "text"}]}]})");
    ASSERT_TRUE(drawing);
    const Page& page = *drawing->PageAt(0);
    EXPECT_EQ(page.Width(), 800);
    EXPECT_EQ(page.Height(), 600);
    const DrawObject& rect = *page.ObjectAt(0);
    EXPECT_EQ(rect.Kind(), "rect");
    EXPECT_TRUE(rect.Visible());
    EXPECT_EQ(rect.StyleInt("backColor"), 16777215);
    EXPECT_EQ(rect.StyleInt("textalign"), 5);
    EXPECT_EQ(page.ObjectAt(1)->StyleInt("fillStyle"), 0);  // texts are transparent by default
}

// A configuration text may be a string, a list of lines joined by CRLF, or a map from line number
// to text. A map is laid out by numeric key, not key order, and gaps become empty lines: {"3":
// "three", "1": "one"} gives lines "", "one", "", "three", which is "\r\none\r\n\r\nthree".
TEST(PnlReader, ConfigurationTextsInEveryForm) {
    auto drawing = Read(R"({"pages": [{"config": "a\r\nb", "extra": ["x", "y", "z"],
        "objects": [{"config": {"3": "three", "1": "one"}}]}]})");
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->PageAt(0)->ConfigText(), "a\r\nb");
    EXPECT_EQ(drawing->PageAt(0)->ExtraText(), "x\r\ny\r\nz");
    EXPECT_EQ(drawing->PageAt(0)->ObjectAt(0)->ConfigText(), "\r\none\r\n\r\nthree");
}

// The child's left comes back as 30, not 20 + 30, so child coordinates are kept as written. Child
// keys are reached as "child.key" in any letter case. An integer such as blink 2 stays an int
// Variant, left reads back as a double, and ratio keeps its fraction.
TEST(PnlReader, ChildrenKeepAbsoluteCoordinatesAndUnknownKeysBecomeProperties) {
    auto drawing = Read(R"({"pages": [{"objects": [{"kind": "group", "name": "P", "type": 14,
        "children": [{"name": "SHAPE0", "left": 30, "top": 40, "blink": 2, "label": "x", "ratio": 0.5}],
        "left": 20, "top": 10, "width": 50, "height": 50}]}]})");
    ASSERT_TRUE(drawing);
    const DrawObject& part = *drawing->PageAt(0)->ObjectAt(0);
    EXPECT_EQ(part.TypeCode(), 14);
    EXPECT_EQ(part.GetProperty("SHAPE0.left"), Variant(30.0));
    EXPECT_EQ(part.GetProperty("shape0.BLINK"), Variant(2));
    EXPECT_EQ(part.GetProperty("SHAPE0.label"), Variant(std::string("x")));
    EXPECT_EQ(part.GetProperty("SHAPE0.ratio"), Variant(0.5));
}

// JSON strings arrive as UTF-8 and are stored in the project code page; CodePageToUtf8 gives the
// original text back.
TEST(PnlReader, TextsAreHeldInTheProjectCodePage) {
    auto drawing = Read(R"({"pages": [{"objects": [{"kind": "text", "text": "启动", "name": "开"}]}]})");
    ASSERT_TRUE(drawing);
    const DrawObject& text = *drawing->PageAt(0)->ObjectAt(0);
    EXPECT_EQ(text.StyleText("text"), "\xC6\xF4\xB6\xAF");  // GBK bytes of the two characters
    EXPECT_EQ(CodePageToUtf8(text.StyleText("text")), "启动");
}

// One refused input, with two substrings the error must contain: where the fault is and why.
struct Malformed {
    const char* text;
    const char* place;
    const char* reason;
};
// Places are JSON pointers after the file name, except a syntax error, which names a line and
// column. The left of 1e300 parses but is out of range for a coordinate, while 1E333333 fails in
// the number parser itself. A config key must be a line number, and one too large (99999999) is
// refused too.
const Malformed kMalformed[] = {
    {"{\"pages\": [\n  {\"width\": }]}", "t.pnl: line 2, column", "syntax error"},
    {"[]", "t.pnl: /:", "pages"},
    {R"({"pages": {}})", "/pages:", "list of pages"},
    {R"({"pages": [{"width": -1}]})", "/pages/0/width:", "negative size"},
    {R"({"pages": [{"height": "tall"}]})", "/pages/0/height:", "expected a number"},
    {R"({"pages": [{"objects": [{"width": 5}, {"height": -3}]}]})",
     "/pages/0/objects/1/height:", "negative"},
    {R"({"pages": [{"objects": [{"kind": "star"}]}]})", "/pages/0/objects/0/kind:", "unknown kind"},
    {R"({"pages": [{"objects": [{"visible": "yes"}]}]})", "/objects/0/visible:", "true or false"},
    {R"({"pages": [{"objects": [{"name": 5}]}]})", "/objects/0/name:", "expected a string"},
    {R"({"pages": [{"objects": [{"config": {"x": "a"}}]}]})", "/objects/0/config/x:", "line number"},
    {R"({"pages": [{"objects": [{"config": {"99999999": "a"}}]}]})", "/config/99999999:", "line number"},
    {R"({"pages": [{"objects": [{"points": [[1]]}]}]})", "/objects/0/points/0:", "[x, y]"},
    {R"({"pages": [{"objects": [{"left": 1e300}]}]})", "/objects/0/left:", "out of range"},
    {R"({"pages": [{"width": 1E333333}]})", "t.pnl:", "number overflow"},
    {R"({"pages": [{"objects": [{"children": [{"children": 3}]}]}]})", "/children/0/children:", "list"},
};

// Each entry must give no drawing and an error holding both substrings; SCOPED_TRACE shows which
// input failed.
TEST(PnlReader, MalformedFilesNameTheFileThePlaceAndTheReason) {
    for (const auto& c : kMalformed) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(Read(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Two hundred groups nested in one another; the reader must stop with "nested too deeply" instead
// of descending through all of them.
TEST(PnlReader, DeeplyNestedGroupsAreRefusedNotOverflowed) {
    std::string text = R"({"pages": [{"objects": [)";
    for (int i = 0; i < 200; ++i) text += R"({"kind": "group", "children": [)";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "]}]}";
    std::string error;
    EXPECT_EQ(Read(text, &error), nullptr);
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

// Both entry points give the same message, path then reason, compared exactly.
TEST(PnlReader, AMissingFileIsAnError) {
    std::string error;
    EXPECT_EQ(ReadDrawingFile("/no/such/file.pnl", error), nullptr);
    EXPECT_EQ(error, "/no/such/file.pnl: cannot open the file");
    EXPECT_EQ(OpenDrawingFile("/no/such/file.pnl", error), nullptr);
    EXPECT_EQ(error, "/no/such/file.pnl: cannot open the file");
}

// Writes in binary and truncates, so reusing a name (t.pnl, pnl_split_reads.pnl) replaces the
// earlier content. The temporary stream closes at the end of the statement, before the path is
// returned and opened.
std::string WriteFile(const std::string& name, const std::string& text) {
    const auto path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

// Opened page by page, a drawing reads a page's objects when first asked for, and then holds what the
// whole-file reader gives.
TEST(PnlPageByPage, PagesAreReadWhenAskedForAndMatchTheWholeFile) {
    const std::string text = R"({"pages": [{"config": "zero", "width": 640},
        {"height": 300, "extra": ["x", "y"], "backColor": 255,
         "objects": [{"type": 14, "name": "Lamp", "config": {"25": "7"}, "children": [{"name": "SHAPE0"}]},
                     {"kind": "text", "text": "\u4e2d", "type": 3.0}, {"kind": "line", "points": [[1, 2], [5, 9]]}]},
        {"objects": []}]})";
    const std::string path = WriteFile("pnl_page_by_page.pnl", text);
    std::string error;
    auto paged = OpenDrawingFile(path, error);
    ASSERT_TRUE(paged) << error;
    auto whole = ReadDrawingFile(path, error);
    ASSERT_TRUE(whole) << error;
    ASSERT_EQ(paged->PageCount(), 3);
    const Page& page = *paged->PageAt(1);
    // Reading header fields and outlines below must not trigger the object read.
    EXPECT_FALSE(page.ObjectsRead());
    EXPECT_EQ(page.Height(), 300);
    EXPECT_EQ(page.ExtraText(), "x\r\ny");
    ASSERT_EQ(page.OutlineCount(), 3);
    EXPECT_EQ(page.OutlineTypeCode(0), 14);
    // The type written as 3.0 is given as the integer 3.
    EXPECT_EQ(page.OutlineTypeCode(1), 3);
    // Map key 25 is the 26th line, so the expected text is 25 CRLFs and then "7".
    std::string lampLines;
    for (int line = 0; line < 25; ++line) lampLines += "\r\n";
    EXPECT_EQ(page.OutlineConfigText(0), lampLines + "7");
    EXPECT_EQ(page.OutlineConfigText(2), "");

    // A visit reads a copy and keeps nothing.
    int visited = 0;
    // VisitPage hands the callback a parsed copy; the page itself stays unread afterwards.
    EXPECT_TRUE(VisitPage(*paged, 1, [&](const Page& copy) { visited = copy.ObjectCount(); }));
    EXPECT_EQ(visited, 3);
    EXPECT_FALSE(page.ObjectsRead());

    int told = -1;
    // The hook is set before ObjectCount, which forces the read and reports the page index to it.
    paged->File()->onPageRead = [&told](int index, Page&) { told = index; };
    EXPECT_EQ(page.ObjectCount(), 3);
    EXPECT_EQ(told, 1);
    // Once read lazily, the paged drawing writes out the same text as the whole-file read.
    EXPECT_EQ(WriteDrawingText(*paged), WriteDrawingText(*whole));

    // A reopened drawing starts with its pages unread again. FindObject matches "lamp" to "Lamp".
    auto again = paged->File()->Reopen();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->PageAt(1)->ObjectsRead());
    EXPECT_EQ(again->PageAt(1)->FindObject("lamp")->ChildCount(), 1u);
}

// Pages kept as read are copied whole into every drawing reopened afterwards: what one run changes on
// its copy (a part hidden, a child's text, a moved group) is not seen by the next, and a copy's
// children are its own.
TEST(PnlPageByPage, KeptPagesAreDeepCopiesOfWhatWasRead) {
    const std::string text = R"({"pages": [{"config": "zero"},
        {"objects": [{"type": 14, "name": "Lamp", "config": {"25": "7"}, "left": 10,
                      "children": [{"kind": "text", "name": "txt1", "text": "off"}, {"name": "SHAPE0"}]},
                     {"kind": "line", "points": [[1, 2], [5, 9]], "color": 255}]}]})";
    const std::string path = WriteFile("pnl_kept_pages.pnl", text);
    std::string error;
    auto opened = OpenDrawingFile(path, error);
    ASSERT_TRUE(opened) << error;
    auto whole = ReadDrawingFile(path, error);
    ASSERT_TRUE(whole) << error;
    // Must come before Reopen: only drawings reopened after this call receive copies of the pages
    // as read.
    opened->File()->KeepReadPages();

    auto first = opened->File()->Reopen();
    DrawObject* lamp = first->PageAt(1)->FindObject("Lamp");
    ASSERT_TRUE(lamp);
    // The first copy starts out equal to the file.
    EXPECT_EQ(WriteDrawingText(*first), WriteDrawingText(*whole));
    lamp->SetVisible(false);
    lamp->MoveBy(5, 5);
    ASSERT_TRUE(lamp->SetProperty("txt1.text", Variant(std::string("on"))));
    first->PageAt(1)->ObjectAt(1)->SetPointX(0, 40);

    // Every change made to the first copy (visibility, position, child text, a line point) is
    // absent here.
    auto second = opened->File()->Reopen();
    EXPECT_EQ(WriteDrawingText(*second), WriteDrawingText(*whole));
    DrawObject* copy = second->PageAt(1)->FindObject("Lamp");
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->ChildCount(), 2u);
    // A copied child's Parent points at its own copy, not at the object it was copied from.
    EXPECT_EQ(copy->FindChild("txt1")->Parent(), copy);
    EXPECT_NE(copy->FindChild("txt1"), lamp->FindChild("txt1"));
    first.reset();  // the copies outlive the drawing that read them
    EXPECT_EQ(copy->GetProperty("txt1.text"), Variant(std::string("off")));
}

// The configuration texts an unread page's outline gives are those its objects hold once read, in
// every form a text is written: plain, with each escape, with characters beyond ASCII, as lines or as a
// sparse map; and a malformed one gives nothing rather than a half.
TEST(PnlPageByPage, OutlineConfigurationTextsMatchTheReadObjects) {
    const std::vector<std::string> configs{
        R"("")",           R"("a\r\nb")",         R"("\"q\" \\ \/ \t \b \f")", R"("\u00e9t\u00e9")",
        R"("中 1")",   R"(["L1", "", "\n"])", R"({"3": "x", "0": "y"})",           R"("tab\there\r\n")",
    };
    std::string objects;
    for (const std::string& config : configs)
        objects += std::string(objects.empty() ? "" : ", ") + R"({"type": 1, "config": )" + config + "}";
    const std::string path = WriteFile("pnl_outline_texts.pnl", R"({"pages": [{"objects": [)" + objects + "]}]}");
    std::string error;
    auto drawing = OpenDrawingFile(path, error);
    ASSERT_TRUE(drawing) << error;
    Page& page = *drawing->PageAt(0);
    std::vector<std::string> outlined;
    // All outlines are taken before ObjectCount below reads the page, so they come from the index
    // and not from the objects.
    for (size_t i = 0; i < configs.size(); ++i) outlined.push_back(page.OutlineConfigText(static_cast<int>(i)));
    ASSERT_EQ(page.ObjectCount(), static_cast<int>(configs.size()));
    for (size_t i = 0; i < configs.size(); ++i)
        EXPECT_EQ(outlined[i], page.ObjectAt(static_cast<int>(i))->ConfigText()) << configs[i];

    // A malformed escape, and valid JSON that is not a text, give nothing (the page's read says why).
    const std::string broken = WriteFile("pnl_outline_broken.pnl", R"({"pages": [{"objects": [
        {"type": 1, "config": "a\x"}, {"type": 1, "config": 5}, {"type": 1, "config": [7]}]}]})");
    // The open succeeds because the index does not check config values. Each bad config only makes
    // its outline text empty.
    auto unread = OpenDrawingFile(broken, error);
    ASSERT_TRUE(unread) << error;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(unread->PageAt(0)->OutlineConfigText(i), "") << i;
}

// The index reads the file in pieces; a string's escape, a run of blanks or a line break split by the
// end of a piece must not change where the values lie or what line an error names. Objects of growing
// size over a megabyte put each place of an escape against some piece's end.
TEST(PnlPageByPage, ValuesSplitByTheIndexsReadsAreFoundWhole) {
    // Three hundred objects of 3000 + i config characters, each with i leading spaces, come to
    // over a megabyte. That puts escapes, blanks and line breaks against the ends of the index's
    // read pieces.
    constexpr int kObjects = 300;
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        std::string config(static_cast<size_t>(3000 + i), 'x');
        // Replaces four characters at a time with the JSON escape text backslash-r backslash-n,
        // starting at offset i % 7. This shifts where the escapes fall in each object. The at + 4
        // bound keeps every replacement inside the string.
        for (size_t at = static_cast<size_t>(i % 7); at + 4 < config.size(); at += 7) config.replace(at, 4, "\\r\\n");
        objects += std::string(i ? ",\n" : "") + std::string(static_cast<size_t>(i), ' ') + R"({"type": )" +
                   std::to_string(i + 1) + R"(, "config": ")" + config + R"("})";
    }
    const std::string broken = R"({"pages": [{"objects": [)" + objects + "]}, {\"objects\": [}]}";
    const size_t stray = broken.find("[}") + 1;
    // The column counts from the preceding newline, whose own position is column 0. If that
    // newline is at 100 and '}' is at 105, the column is 5.
    const std::string place = "line " + std::to_string(kObjects) + ", column " + std::to_string(stray - broken.rfind('\n', stray));
    std::string error;
    EXPECT_EQ(OpenDrawingFile(WriteFile("pnl_split_reads.pnl", broken), error), nullptr);
    EXPECT_NE(error.find(place + ": unexpected '}'"), std::string::npos) << error << " / " << place;

    // The same name is rewritten with the stray bracket removed, so the file now opens.
    const std::string whole = WriteFile("pnl_split_reads.pnl", R"({"pages": [{"objects": [)" + objects + "]}]}");
    auto drawing = OpenDrawingFile(whole, error);
    ASSERT_TRUE(drawing) << error;
    Page& page = *drawing->PageAt(0);
    std::vector<std::string> outlined;
    for (int i = 0; i < page.OutlineCount(); ++i) {
        // Types were written 1 to 300 in file order, so outline i must give i + 1.
        EXPECT_EQ(page.OutlineTypeCode(i), i + 1);
        outlined.push_back(page.OutlineConfigText(i));
    }
    ASSERT_EQ(page.ObjectCount(), kObjects);
    for (int i = 0; i < kObjects; ++i) EXPECT_EQ(outlined[static_cast<size_t>(i)], page.ObjectAt(i)->ConfigText()) << i;
}

// Every malformed file is refused when opened page by page too, with the same place and reason: its
// structure and the pages' own fields at the open, a page's objects when the page is read.
TEST(PnlPageByPage, MalformedFilesNameTheFileThePlaceAndTheReason) {
    // A malformed file is either refused at the open (structure, page fields) or opens and fails
    // when page 0 is read (object fields). The second path must also leave the page with no
    // objects and put the same place and reason in error. onPageError is replaced with an empty
    // handler before the read.
    for (const auto& c : kMalformed) {
        SCOPED_TRACE(c.text);
        const std::string path = WriteFile("t.pnl", c.text);
        std::string error;
        auto drawing = OpenDrawingFile(path, error);
        if (drawing) {
            ASSERT_GT(drawing->PageCount(), 0);
            drawing->File()->onPageError = [](const std::string&) {};
            EXPECT_FALSE(drawing->PageAt(0)->ReadObjects(&error));
            EXPECT_EQ(drawing->PageAt(0)->ObjectCount(), 0);
        }
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    struct Broken {
        const char* text;
        const char* error;
    } broken[] = {
        {"", "line 1, column 1: the file holds no drawing"},
        {"{\"pages\": [{}]", "line 1, column 15: the file ends inside the drawing"},
        {"{\"pages\": [{\"config\": \"x}]}", "the file ends inside the drawing"},
        {"{\"pages\": []}}", "line 1, column 14: unexpected '}'"},
        {"{\"pages\": [5]}", "/pages/0: expected a page object"},
        {"{\"objects\": []}", "/: no \"pages\""},
        {"{\"pages\": []} {}", "text after the end of the drawing"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(OpenDrawingFile(WriteFile("t.pnl", c.text), error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A page read from a file that changed since it was opened would read the wrong bytes: it is refused.
TEST(PnlPageByPage, AFileChangedSinceTheOpenIsNotReadFrom) {
    // The file is rewritten between the open and the page read. ReadObjects must then fail with
    // the exact message below and leave the page empty.
    const std::string path = WriteFile("pnl_changed.pnl", R"({"pages": [{}, {"objects": [{}]}]})");
    std::string error;
    auto drawing = OpenDrawingFile(path, error);
    ASSERT_TRUE(drawing) << error;
    WriteFile("pnl_changed.pnl", R"({"pages": [{"width": 100}, {"objects": [{}, {}]}]})");
    drawing->File()->onPageError = [](const std::string&) {};
    EXPECT_FALSE(drawing->PageAt(1)->ReadObjects(&error));
    EXPECT_EQ(error, path + ": the file changed or vanished since it was opened");
    EXPECT_EQ(drawing->PageAt(1)->ObjectCount(), 0);
}

}  // namespace
}  // namespace engine
