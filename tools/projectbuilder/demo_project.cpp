/*
 * Reads a JSON screen table and builds a project drawing from it. ProjectFromTable parses the text
 * and hands it to TableReader. The reader first loads the palette and face into m_style, then
 * reads each screen in list order as page 0, 1, and so on, and finally puts the settings text on
 * page 0. Each object entry is merged with its type's style defaults, stripped of its caption
 * keys, and tried as a part through TablePart before the plain object types. Errors are
 * std::runtime_error with a path such as "screen 1 / pump", and DemoProject adds the file path in
 * front.
 */
#include "tools/projectbuilder/demo_project.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/pnl/codepage.h"
#include "tools/projectbuilder/demo_project_fields.h"
#include "tools/projectbuilder/demo_project_parts.h"
#include "tools/projectbuilder/drawing_builder.h"
#include "tools/projectbuilder/project_texts.h"

namespace projectbuilder {

namespace {

using Json = nlohmann::json;

// A group of the recipe table: its name and one value per item.
struct RecipeGroup {
    std::string name;
    std::vector<long long> values;
};

// Lets Fields read a recipe group from an object with "name" and "values".
void ReadOptions(Fields& f, RecipeGroup& o) {
    f("name", o.name)("values", o.values);
}

// A screen table being read into a drawing.
class TableReader {
  public:
    // Only a reference is kept, so the parsed table must outlive the reader.
    explicit TableReader(const Json& table) : m_table(table) {}

    std::unique_ptr<engine::Drawing> Read();

  private:
    void ReadStyle();
    std::string Settings();
    void Screen(int page, const Json& screen);
    // An entry with the defaults of its type's style under it.
    Json WithStyle(const Json& entry) const;
    void Entry(int page, const Json& entry, const std::string& where);
    void PlainObject(int page, const std::string& type, Fields& f);
    void Label(int page, Fields& f);
    void Caption(int page, const engine::DrawObject& part, const Json& entry, const std::string& where);
    void Recipes(int page, Fields& f);

    const Json& m_table;
    TableStyle m_style;
    DrawingBuilder m_builder;
    // The width of the screen being read, set before its objects so that a TitleBar spans that
    // screen.
    double m_screenWidth = 0;
};

// Throws "<where>: "key" is missing" when `object` is not an object or lacks the key.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) throw std::runtime_error(where + ": \"" + key + "\" is missing");
    return object[key];
}

std::unique_ptr<engine::Drawing> TableReader::Read() {
    // The style is read before any screen, and the settings after all of them are read.
    ReadStyle();
    const Json& screens = Member(m_table, "screens", "the table");
    // A table needs at least one screen; an empty list throws.
    if (!screens.is_array() || screens.empty()) throw std::runtime_error("the table: \"screens\" lists no screen");
    for (std::size_t page = 0; page < screens.size(); ++page) Screen(static_cast<int>(page), screens[page]);
    m_builder.Page(0).SetExtraText(Settings());
    return m_builder.Take();
}

void TableReader::ReadStyle() {
    // Only these five top-level keys are accepted; any other throws and names the key.
    for (const auto& [key, value] : m_table.items())
        if (key != "colours" && key != "face" && key != "styles" && key != "settings" && key != "screens")
            throw std::runtime_error("the table / " + key + ": no such setting here");
    // The palette first: the face and every later colour may name its colours.
    if (m_table.contains("colours")) {
        const Json& colours = m_table["colours"];
        if (!colours.is_object()) throw std::runtime_error("colours: an object {name: colour} is expected");
        for (const auto& [name, value] : colours.items()) {
            // Each colour is wrapped in a one-member object so that Fields reads it like any
            // "colour" field.
            const Json holder = {{"colour", value}};
            int colour = 0;
            Fields(holder, m_style, "colours / " + name)("colour", colour);
            m_style.colours.emplace(name, colour);
        }
    }
    if (m_table.contains("face")) {
        const Json holder = {{"face", m_table["face"]}};
        Fields(holder, m_style, "the table")("face", m_style.face);
    }
    // Here "styles" is only checked to be an object; WithStyle uses its members per entry.
    if (m_table.contains("styles") && !m_table["styles"].is_object())
        throw std::runtime_error("styles: an object {type: defaults} is expected");
}

std::string TableReader::Settings() {
    ProjectSettingsBuilder settings;
    // Without a "settings" object, the builder's default text is returned.
    if (!m_table.contains("settings")) return settings.Text();
    Fields f(m_table["settings"], m_style, "settings");
    int startScreen = 0, scanTime = 5, initialUserLevel = 1, orientation = 0;
    bool beepOff = false, recipeFlag = false, lock3Flag = false;
    std::vector<std::string> passwords;
    f("startScreen", startScreen)("scanTime", scanTime)("beepOff", beepOff)("initialUserLevel", initialUserLevel);
    f("orientation", orientation)("passwords", passwords)("recipeFlag", recipeFlag)("lock3Flag", lock3Flag);
    f.Finish();
    settings.StartScreen(startScreen).ScanTime(scanTime).BeepOff(beepOff).InitialUserLevel(initialUserLevel);
    settings.Orientation(orientation).RecipeFlag(recipeFlag).Lock3Flag(lock3Flag);
    // Passwords are numbered from 1 in list order: ["a", "b"] gives Password(1, "a") and
    // Password(2, "b").
    for (std::size_t k = 0; k < passwords.size(); ++k) settings.Password(static_cast<int>(k) + 1, passwords[k]);
    return settings.Text();
}

void TableReader::Screen(int page, const Json& screen) {
    const std::string where = "screen " + std::to_string(page);
    Json head = screen;
    // Reads the screen's own keys from a copy without "objects", so Fields never sees the list.
    if (head.is_object()) head.erase("objects");
    Fields f(head, m_style, where);
    std::string name = "Screen" + std::to_string(page), title;
    std::array<double, 2> size{800, 600};
    int backColor = Rgb(255, 255, 255);
    bool popup = false;
    f("name", name)("size", size)("backColor", backColor)("popup", popup)("title", title);
    f.Finish();
    ScreenRecordBuilder record;
    record.ScreenNumber(page).Name(name);
    // The popup size is cut to whole numbers, so 400.7 becomes 400.
    if (popup) record.Popup(static_cast<int>(size[0]), static_cast<int>(size[1]));
    if (!title.empty()) record.Title(title);
    engine::Page& p = m_builder.Page(page);
    p.SetSize(size[0], size[1]);
    p.SetBackColor(backColor);
    p.SetConfigText(record.Text());
    // Set before the objects are read, so a TitleBar on this screen spans this screen's width and
    // not the previous one's.
    m_screenWidth = size[0];
    if (!screen.contains("objects")) return;
    const Json& objects = screen["objects"];
    if (!objects.is_array()) throw std::runtime_error(where + ": \"objects\" must be a list");
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const Json& entry = objects[k];
        // An entry without a string "name" is named "object k" after its place in the list, for
        // error paths only.
        const std::string name = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                     ? entry["name"].get<std::string>()
                                     : "object " + std::to_string(k);
        Entry(page, entry, where + " / " + name);
    }
}

// The entry's keys override the style's defaults. With styles {"Text": {"size": 14, "color": 0}}
// and the entry {"type": "Text", "size": 20}, the result has size 20 and color 0. The caller has
// checked that "type" is a string.
Json TableReader::WithStyle(const Json& entry) const {
    const std::string type = entry["type"].get<std::string>();
    if (!m_table.contains("styles") || !m_table["styles"].contains(type)) return entry;
    Json merged = m_table["styles"][type];
    for (const auto& [key, value] : entry.items())
        if (key != "type") merged[key] = value;
    if (!merged.contains("type")) merged["type"] = type;
    return merged;
}

void TableReader::Entry(int page, const Json& entry, const std::string& where) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        throw std::runtime_error(where + ": an object with a \"type\" is expected");
    Json styled = WithStyle(entry);
    Json caption = Json::object();
    // The caption keys are taken out before Fields reads the rest, because they belong to a Label
    // and not to the part.
    for (const char* key : {"caption", "captionWidth"}) {
        if (!styled.contains(key)) continue;
        caption[key] = styled[key];
        styled.erase(key);
    }
    const std::string type = styled["type"].get<std::string>();
    styled.erase("type");
    Fields f(styled, m_style, where);
    // TablePart returns null for a type that is not a part, and the entry then falls through to
    // the plain objects.
    if (auto part = TablePart(type, f)) {
        f.Finish();
        const engine::DrawObject& added = m_builder.Add(page, std::move(part));
        // The caption is made after the part is added, so it is placed from the added part's own
        // position and size.
        if (!caption.empty()) Caption(page, added, caption, where);
        return;
    }
    if (!caption.empty()) f.Fail(where + " / caption", "only a part takes a caption");
    PlainObject(page, type, f);
    f.Finish();
}

// The objects that are no parts: texts, boxes, lines, the title bar, captions and the recipe table.
void TableReader::PlainObject(int page, const std::string& type, Fields& f) {
    std::string name, text;
    Rect rect{};
    if (type == "Text") {
        TextStyle style;
        f("name", name)("rect", rect)("text", text)("color", style.color)("size", style.size);
        f("align", style.align)("multiline", style.multiline);
        m_builder.Add(page, TextObject(name, rect, text, style));
    } else if (type == "Box") {
        int backColor = 0, lineColor = 0, lineWidth = 1;
        Shape shape = Shape::Rect;
        f("name", name)("rect", rect)("backColor", backColor)("lineColor", lineColor)("lineWidth", lineWidth);
        f("shape", shape);
        m_builder.Add(page, BoxObject(name, rect, backColor, lineColor, lineWidth, shape));
    } else if (type == "Line") {
        std::array<double, 2> from{}, to{};
        int color = 0, width = 1;
        f("name", name)("from", from)("to", to)("color", color)("width", width);
        m_builder.Add(page, LineObject(name, from[0], from[1], to[0], to[1], color, width));
    } else if (type == "TitleBar") {
        // A filled bar across the screen that carries its caption itself.
        int backColor = 0, textColor = 0, fontSize = 22;
        double height = 48;
        f("name", name)("text", text)("height", height)("backColor", backColor)("textColor", textColor);
        f("fontSize", fontSize);
        // The bar starts at (0, 0) and is as wide as the screen; its outline takes the fill colour
        // and has width 0.
        auto bar = BoxObject(name, {0, 0, m_screenWidth, height}, backColor, backColor, 0);
        bar->SetProperty("text", engine::Utf8ToCodePage(text));
        bar->SetProperty("fontcolor", textColor);
        bar->SetProperty("fontsize", fontSize);
        m_builder.Add(page, std::move(bar));
    } else if (type == "Label") {
        Label(page, f);
    } else if (type == "RecipeTable") {
        Recipes(page, f);
    } else {
        f.Fail(f.Where(), "no object has the type \"" + type + "\"");
    }
}

// A caption under a part, centred on it: as wide as the part and 10 more unless a width is given.
void TableReader::Label(int page, Fields& f) {
    std::string name, text;
    Rect under{};
    double width = 0;
    TextStyle style;
    f("name", name)("under", under)("text", text)("width", width)("color", style.color)("size", style.size);
    // For example, under = {100, 200, 60, 40} with no width gives a text 70 wide at left 95 and
    // top 242, 18 high.
    if (width <= 0) width = under.width + 10;
    const Rect at{under.left + (under.width - width) / 2, under.top + under.height + 2, width, 18};
    m_builder.Add(page, TextObject(name, at, text, style));
}

// The caption of a part, given in the part's entry, as a "Label" named after the part.
void TableReader::Caption(int page, const engine::DrawObject& part, const Json& caption, const std::string& where) {
    // Goes back through Entry as a "Label" entry, so a style for "Label" applies to captions too.
    // The caption text defaults to "" when only captionWidth is given.
    Json label = {{"type", "Label"},
                  {"name", part.Name() + "Label"},
                  {"under", {part.Left(), part.Top(), part.Width(), part.Height()}},
                  {"text", caption.value("caption", Json(""))}};
    if (caption.contains("captionWidth")) label["width"] = caption["captionWidth"];
    Entry(page, label, where + " / caption");
}

void TableReader::Recipes(int page, Fields& f) {
    int items = 0, dataFormat = 0;
    std::vector<RecipeGroup> groups;
    Address writeTo{}, readFrom{};
    f("items", items)("dataFormat", dataFormat)("groups", groups)("writeTo", writeTo)("readFrom", readFrom);
    RecipeTableBuilder table;
    table.Items(items, dataFormat);
    for (const RecipeGroup& group : groups) table.Group(group.name, group.values);
    // An address with an empty register name is left out of the table.
    if (!writeTo.registerName.empty())
        table.WriteTo(writeTo.link, writeTo.station, writeTo.registerName, writeTo.addressText);
    if (!readFrom.registerName.empty())
        table.ReadFrom(readFrom.link, readFrom.station, readFrom.registerName, readFrom.addressText);
    // The recipe text is stored on this page as an object named "Lock2".
    m_builder.Object(page, "Lock2", 0, table.Text());
}

}  // namespace

std::unique_ptr<engine::Drawing> ProjectFromTable(std::string_view text) {
    Json table;
    try {
        table = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Parse errors are turned into std::runtime_error so that callers catch a single type.
        throw std::runtime_error(std::string("the table is no JSON: ") + e.what());
    }
    return TableReader(table).Read();
}

std::unique_ptr<engine::Drawing> DemoProject(const std::string& tablePath) {
    // The whole file is read in binary mode, so its bytes reach the parser unchanged.
    std::ifstream file(tablePath, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + tablePath);
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return ProjectFromTable(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(tablePath + ": " + e.what());
    }
}

}  // namespace projectbuilder
