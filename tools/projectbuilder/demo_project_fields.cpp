/*
 * Reads typed settings out of one JSON object of a screen table. Each reader call takes a key,
 * marks it as read and converts its value with the Into overload for the member's type; Finish
 * then refuses every key that no call took. Struct values open a nested Fields over their own
 * object, with the path extended by " / key". Every error goes through Fail. The JSON object and
 * the TableStyle are held by reference and must outlive the Fields.
 */
#include "tools/projectbuilder/demo_project_fields.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace projectbuilder {

namespace {

// "#RRGGBB" as a colour, or -1.
int HexColour(std::string_view text) {
    // Only the exact form "#RRGGBB" passes, and each pair is read in base 16, so "#abc" or a text
    // without the leading '#' gives -1.
    if (text.size() != 7 || text[0] != '#') return -1;
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        const std::string pair(text.substr(1 + 2 * k, 2));
        // The isxdigit test stops stoi from accepting a sign or a space inside a pair.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return -1;
        rgb[k] = std::stoi(pair, nullptr, 16);
    }
    return Rgb(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void ReadOptions(Fields& f, Picture& o) {
    f("text", o.text)("backColor", o.backColor)("textColor", o.textColor)("fontSize", o.fontSize);
    f("lineColor", o.lineColor)("lineWidth", o.lineWidth);
}

void ReadOptions(Fields& f, Address& o) {
    // In the object form of an address, "register" fills registerName and "address" fills
    // addressText.
    f("link", o.link)("station", o.station)("register", o.registerName)("address", o.addressText);
}

Fields::Fields(const Json& object, const TableStyle& style, std::string where)
    : m_object(object), m_style(style), m_where(std::move(where)) {
    // A caption string given where an object is needed fails here, with the path of that object.
    if (!object.is_object()) Fail(m_where, "an object {...} is expected");
}

const Fields::Json* Fields::Take(std::string_view key) {
    const auto found = m_object.find(key);
    if (found == m_object.end()) return nullptr;
    // The key is marked only when it is present. The returned pointer points into m_object.
    m_taken.emplace(key);
    return &*found;
}

Fields& Fields::Choice(std::string_view key, int& value, Names names) {
    const Json* found = Take(key);
    if (!found) return *this;
    const std::string where = m_where + " / " + std::string(key);
    std::string known;
    for (const auto& [name, code] : names) {
        if (found->is_string() && found->get<std::string>() == name) {
            value = code;
            return *this;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    // A non-string value also ends up here. The error lists every name, for example "one of none,
    // writeAddress, other is expected". An absent key leaves `value` unchanged.
    Fail(where, "one of " + known + " is expected");
}

void Fields::Finish() const {
    // Reports only the first unread key in the object's iteration order.
    for (const auto& [key, value] : m_object.items())
        if (!m_taken.contains(key)) Fail(m_where + " / " + key, "no such setting here");
}

void Fields::Fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(where + ": " + what);
}

void Fields::Into(const Json& value, int& out, const std::string& where) const {
    // The forms are tried in this order: a JSON integer, then a palette name, then "#RRGGBB". A
    // palette name shaped like "#RRGGBB" therefore wins over the hex reading. A fraction such as
    // 1.5 is refused.
    if (value.is_number_integer()) {
        out = value.get<int>();
        return;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (const auto named = m_style.colours.find(text); named != m_style.colours.end()) {
            out = named->second;
            return;
        }
        if (const int hex = HexColour(text); hex >= 0) {
            out = hex;
            return;
        }
    }
    Fail(where, "a whole number, a colour of the palette or \"#RRGGBB\" is expected");
}

void Fields::Into(const Json& value, long long& out, const std::string& where) const {
    if (!value.is_number_integer()) Fail(where, "a whole number is expected");
    out = value.get<long long>();
}

void Fields::Into(const Json& value, double& out, const std::string& where) const {
    if (!value.is_number()) Fail(where, "a number is expected");
    out = value.get<double>();
}

void Fields::Into(const Json& value, bool& out, const std::string& where) const {
    if (!value.is_boolean()) Fail(where, "true or false is expected");
    out = value.get<bool>();
}

void Fields::Into(const Json& value, std::string& out, const std::string& where) const {
    // A whole number becomes its decimal text, so 42 is read as "42".
    if (value.is_number_integer())
        out = std::to_string(value.get<long long>());
    else if (value.is_string())
        out = value.get<std::string>();
    else
        Fail(where, "a text is expected");
}

void Fields::Into(const Json& value, Address& out, const std::string& where) const {
    if (value.is_object()) {
        Fields inner(value, m_style, where);
        ReadOptions(inner, out);
        inner.Finish();
        return;
    }
    // "LB10": the register's letters, then its address in panel memory.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    std::size_t digits = 0;
    while (digits < text.size() && std::isalpha(static_cast<unsigned char>(text[digits]))) ++digits;
    // "LW20" splits into the letters "LW" and the number 20. "20" (no letters), "LW" (no digits)
    // and "LW2A" (a letter after the digits) are refused.
    if (digits == 0 || digits == text.size() ||
        text.find_first_not_of("0123456789", digits) != std::string::npos)
        Fail(where, "a panel register such as \"LW20\" or an object {link, station, register, address} is expected");
    out = PanelAddress(text.substr(0, digits), std::stoi(text.substr(digits)));
}

void Fields::Into(const Json& value, Rect& out, const std::string& where) const {
    if (!value.is_array() || value.size() != 4) Fail(where, "[left, top, width, height] is expected");
    double* sides[] = {&out.left, &out.top, &out.width, &out.height};
    // Each side goes through the double reader, and an error names the whole rectangle rather than
    // the side.
    for (std::size_t k = 0; k < 4; ++k) Into(value[k], *sides[k], where);
}

void Fields::Into(const Json& value, Shape& out, const std::string& where) const {
    if (value == "rect")
        out = Shape::Rect;
    else if (value == "ellipse")
        out = Shape::Ellipse;
    else
        Fail(where, "\"rect\" or \"ellipse\" is expected");
}

void Fields::Into(const Json& value, Picture& out, const std::string& where) const {
    // Every picture restarts from the table's face, so a bare caption changes only the text.
    out = m_style.face;
    if (value.is_string()) {
        out.text = value.get<std::string>();
        return;
    }
    Fields inner(value, m_style, where);
    ReadOptions(inner, out);
    inner.Finish();
}

}  // namespace projectbuilder
