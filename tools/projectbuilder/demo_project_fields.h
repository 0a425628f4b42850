#pragma once
// Reads the builders' option structs from the JSON objects of a screen table (demo/demo-screens.json).
// A struct's reader names the keys it takes, one call each (`f("address", o.address)`); a key the object
// holds that no reader took is refused, so a misspelt key is an error instead of a silently missing
// setting. Errors are std::runtime_error naming the place ("screen 2 / Bar / low: ...").
//
// Values: numbers; colours as a name of the table's palette or "#RRGGBB" wherever a number is taken;
// a text field also takes a whole number; an address as "LB10" (panel memory) or as an object
// {"link", "station", "register", "address"}; a rectangle as [left, top, width, height]; a picture as its
// caption alone or as an object, each starting from the table's button face; choices by name.

#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/projectbuilder/shapes.h"
#include "tools/projectbuilder/texts.h"

namespace projectbuilder {

// What a table defines once and its objects use: named colours and the face every picture starts from.
struct TableStyle {
    std::map<std::string, int, std::less<>> colours;
    Picture face{};
};

class Fields {
  public:
    using Json = nlohmann::json;
    using Names = std::initializer_list<std::pair<std::string_view, int>>;

    // `object` must be a JSON object; `where` names it in errors.
    Fields(const Json& object, const TableStyle& style, std::string where);

    // Reads `key` into `value` when the object holds it; a value of the wrong form is refused.
    template <class T>
    Fields& operator()(std::string_view key, T& value) {
        if (const Json* found = Take(key)) Into(*found, value, m_where + " / " + std::string(key));
        return *this;
    }
    // Reads `key` as one of `names` into `value`.
    Fields& Choice(std::string_view key, int& value, Names names);
    bool Has(std::string_view key) const { return m_object.contains(key); }
    // Refuses the keys nobody read.
    void Finish() const;

    const TableStyle& Style() const { return m_style; }
    const std::string& Where() const { return m_where; }
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

  private:
    const Json* Take(std::string_view key);

    void Into(const Json& value, int& out, const std::string& where) const;
    void Into(const Json& value, double& out, const std::string& where) const;
    void Into(const Json& value, bool& out, const std::string& where) const;
    void Into(const Json& value, std::string& out, const std::string& where) const;
    void Into(const Json& value, Address& out, const std::string& where) const;
    void Into(const Json& value, Rect& out, const std::string& where) const;
    void Into(const Json& value, Shape& out, const std::string& where) const;
    void Into(const Json& value, Picture& out, const std::string& where) const;
    void Into(const Json& value, long long& out, const std::string& where) const;

    template <class T>
    void Into(const Json& value, std::vector<T>& out, const std::string& where) const {
        if (!value.is_array()) Fail(where, "a list is expected");
        out.clear();
        for (std::size_t k = 0; k < value.size(); ++k) {
            T item{};
            Into(value[k], item, where + " [" + std::to_string(k) + "]");
            out.push_back(std::move(item));
        }
    }
    template <class T, std::size_t N>
    void Into(const Json& value, std::array<T, N>& out, const std::string& where) const {
        if (!value.is_array() || value.size() != N) Fail(where, "a list of " + std::to_string(N) + " is expected");
        for (std::size_t k = 0; k < N; ++k) Into(value[k], out[k], where + " [" + std::to_string(k) + "]");
    }
    // A struct: its reader ReadOptions(Fields&, T&) is found next to T.
    template <class T>
    void Into(const Json& value, T& out, const std::string& where) const {
        Fields inner(value, m_style, where);
        ReadOptions(inner, out);
        inner.Finish();
    }

    const Json& m_object;
    const TableStyle& m_style;
    std::string m_where;
    std::set<std::string, std::less<>> m_taken;
};

}  // namespace projectbuilder
