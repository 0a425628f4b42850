/*
 * Turns a Drawing back into the JSON text the reader takes. WriteDrawingFile writes what
 * WriteDrawingText builds, and WriteDrawingText wraps one PageJson per page in a "pages" list.
 * PageJson emits the page fields and one ObjectJson per object; ObjectJson recurses into children
 * and turns each style value into JSON through VariantJson. ordered_json keeps keys in the order
 * they are set, so the same drawing always gives the same text.
 */
#include "engine/pnl/pnl_writer.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/pnl/codepage.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

ordered_json VariantJson(const Variant& value) {
    if (auto b = std::get_if<bool>(&value)) return *b;
    if (auto i = std::get_if<int>(&value)) return *i;
    if (auto d = std::get_if<double>(&value)) return *d;
    return CodePageToUtf8(std::get<std::string>(value));
}

ordered_json ObjectJson(const DrawObject& object) {
    ordered_json out;
    out["kind"] = object.Kind();
    // Empty names and texts, a zero type code and a visible flag of true are left out, so the
    // reader's defaults bring them back.
    if (!object.Name().empty()) out["name"] = CodePageToUtf8(object.Name());
    if (object.TypeCode()) out["type"] = object.TypeCode();
    if (!object.ConfigText().empty()) out["config"] = CodePageToUtf8(object.ConfigText());
    if (!object.ExtraText().empty()) out["extra"] = CodePageToUtf8(object.ExtraText());
    out["left"] = object.Left();
    out["top"] = object.Top();
    out["width"] = object.Width();
    out["height"] = object.Height();
    if (!object.Visible()) out["visible"] = false;
    // A fresh object of the same kind holds the kind defaults; a style is written when that kind
    // has no such key or its value differs.
    DrawObject defaults(object.Kind());
    for (const auto& [key, value] : object.Styles()) {
        const Variant* fresh = defaults.Style(key);
        if (!fresh || *fresh != value) out[key] = VariantJson(value);
    }
    if (!object.Points().empty()) {
        ordered_json points = ordered_json::array();
        for (const auto& p : object.Points()) points.push_back({p.x, p.y});
        out["points"] = points;
    }
    if (object.ChildCount()) {
        ordered_json children = ordered_json::array();
        for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(ObjectJson(*object.ChildAt(i)));
        out["children"] = children;
    }
    return out;
}

ordered_json PageJson(const Page& page) {
    ordered_json out;
    out["width"] = page.Width();
    out["height"] = page.Height();
    // The background key is written only when its value is not 16777215.
    if (page.BackColor() != 16777215) out["backColor"] = page.BackColor();
    if (!page.ConfigText().empty()) out["config"] = CodePageToUtf8(page.ConfigText());
    if (!page.ExtraText().empty()) out["extra"] = CodePageToUtf8(page.ExtraText());
    ordered_json objects = ordered_json::array();
    for (int j = 0; j < page.ObjectCount(); ++j) objects.push_back(ObjectJson(*page.ObjectAt(j)));
    out["objects"] = objects;
    return out;
}

}  // namespace

std::string WritePageText(const Page& page) {
    // Has no trailing newline, so pages can be joined by commas inside a streamed list.
    return PageJson(page).dump(1);
}

std::string WriteDrawingText(const Drawing& drawing) {
    ordered_json pages = ordered_json::array();
    for (int i = 0; i < drawing.PageCount(); ++i) pages.push_back(PageJson(*drawing.PageAt(i)));
    ordered_json document;
    document["pages"] = pages;
    return document.dump(1) + "\n";
}

bool WriteDrawingFile(const Drawing& drawing, const std::string& path, std::string& error) {
    // Binary mode writes the text byte for byte; the check after the write catches both a file
    // that failed to open and a failed write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << WriteDrawingText(drawing);
    if (!file) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine
