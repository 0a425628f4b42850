/*
 * Models one drawing object and its subtree, with property access by dotted path. GetProperty and
 * SetProperty walk every segment but the last through FindChild, then GetOwn or SetOwn handle the
 * last: fixed fields first, then styles. Each of the fifteen table styles reads its kind's default
 * until a write through FindStyle gives it an entry, and keys outside the table are kept by name.
 * FindChild scans small groups in order and larger ones through a lazily built hash index, which
 * AddChild, TakeChild and a child's SetName clear.
 */
#include "engine/model/draw_object.h"

#include <algorithm>
#include <array>

#include "engine/model/names.h"

namespace engine {
namespace {

// The style properties every object has, spelled as in the drawing file (look-ups ignore case), and
// their defaults for a filled shape, for the transparent kinds (lines and groups) and for texts.
constexpr std::size_t kStyleCount = 15;
// The position of each name is its style index, stored in ChangedStyle entries and used to index
// every default row, so this order must match the default rows and StyleIndex.
constexpr std::array<std::string_view, kStyleCount> kStyleNames = {
    "backColor", "frontColor", "lineColor", "lineWidth",
    "fillStyle", "lineStyle", "text", "fontcolor", "fontsize", "textalign", "multiline", "borderStyle",
    "autoSize", "lineFlag", "file"};
// "lineWidth" sits at index 3 and "fillStyle" at index 4 of kStyleNames; these values drive the
// edits to the default rows below.
enum StyleIndex : std::uint8_t { kFillStyle = 4, kLineWidth = 3 };
enum KindDefaults : std::uint8_t { kFilledShape, kTransparent, kText, kKindDefaultsCount };

using StyleValues = std::array<Variant, kStyleCount>;

// Built once, on the first call, and shared by every object; `kind` comes from KindDefaultsOf, so
// it stays below kKindDefaultsCount.
const StyleValues& DefaultsOf(std::uint8_t kind) {
    static const std::array<StyleValues, kKindDefaultsCount> defaults = [] {
        // One value per kStyleNames entry, in the same order; text and file start as empty
        // strings, multiline and autoSize as false.
        const StyleValues shape = {16777215, 0, 0, 1, 1, 0, std::string(), 0, 12, 5, false, 0, false, 0,
                                   std::string()};
        // All three rows start as the filled-shape row; only the entries that differ are then
        // overwritten.
        std::array<StyleValues, kKindDefaultsCount> all{shape, shape, shape};
        // Texts, lines and groups are transparent unless the drawing fills them; texts have no outline.
        all[kTransparent][kFillStyle] = 0;
        all[kText][kFillStyle] = 0;
        all[kText][kLineWidth] = 0;
        return all;
    }();
    return defaults[kind];
}

// Exact, case-sensitive comparison; every other kind, known or not, gets the filled-shape
// defaults.
std::uint8_t KindDefaultsOf(std::string_view kind) {
    if (kind == "text") return kText;
    if (kind == "line" || kind == "group") return kTransparent;
    return kFilledShape;
}

// Names the engine interface uses for the same style under another word.
std::string_view CanonicalStyle(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"fillcolor", "backColor"}, {"textcolor", "fontcolor"}, {"backstyle", "fillStyle"}};
    // "FillColor" resolves to "backColor" and then to index 0; a name that is no alias comes back
    // unchanged.
    for (const auto& [alias, canonical] : aliases)
        if (SameName(name, alias)) return canonical;
    return name;
}

// The place of a style in the style table, or kStyleCount for a style objects do not all have.
std::size_t StyleIndexOf(std::string_view name) {
    const std::string_view canonical = CanonicalStyle(name);
    for (std::size_t i = 0; i < kStyleCount; ++i)
        if (SameName(kStyleNames[i], canonical)) return i;
    return kStyleCount;
}

// A child name's hash, without regard to case.
std::uint32_t NameHash(std::string_view name) {
    // FNV-1a over the lowered bytes, so names that differ only in case hash alike; FindChild needs
    // that, as it confirms matches with SameName.
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    return hash;
}

// Groups with fewer children are searched in order; an index would not pay.
constexpr std::size_t kIndexedChildren = 6;

}  // namespace

DrawObject::DrawObject(std::string kind) : m_kind(std::move(kind)), m_kindDefaults(KindDefaultsOf(m_kind)) {}

std::unique_ptr<DrawObject> DrawObject::Clone() const {
    auto copy = std::make_unique<DrawObject>(m_kind);
    copy->m_kindDefaults = m_kindDefaults;
    copy->m_name = m_name;
    copy->m_typeCode = m_typeCode;
    copy->m_config = m_config;
    copy->m_extra = m_extra;
    copy->m_left = m_left, copy->m_top = m_top, copy->m_width = m_width, copy->m_height = m_height;
    copy->m_visible = m_visible;
    copy->m_lockMask = m_lockMask, copy->m_lockLevel = m_lockLevel, copy->m_activations = m_activations;
    copy->m_changedStyles = m_changedStyles;
    copy->m_otherStyles = m_otherStyles;
    copy->m_points = m_points;
    copy->m_attachment = m_attachment;
    copy->m_children.reserve(m_children.size());
    for (const auto& child : m_children) copy->AddChild(child->Clone());
    return copy;
}

void DrawObject::SetName(std::string name) {
    m_name = std::move(name);
    // The parent's index holds the old name's hash; clearing it makes the parent's next FindChild
    // rebuild from the new name.
    if (m_parent) m_parent->ForgetChildIndex();
}

void DrawObject::MoveBy(double dx, double dy) {
    // A zero move returns before walking the points and the whole subtree.
    if (dx == 0 && dy == 0) return;
    m_left += dx;
    m_top += dy;
    for (auto& point : m_points) {
        point.x += dx;
        point.y += dy;
    }
    // Children hold absolute coordinates too, so each moves by the same offset, recursively; width
    // and height never change.
    for (auto& child : m_children) child->MoveBy(dx, dy);
}

bool DrawObject::Contains(double x, double y) const {
    // Negative sizes are normalised: left 10 with width -4 gives the range 6 to 10; edges count as
    // inside.
    double x0 = std::min(m_left, m_left + m_width), x1 = std::max(m_left, m_left + m_width);
    double y0 = std::min(m_top, m_top + m_height), y1 = std::max(m_top, m_top + m_height);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

DrawObject* DrawObject::AddChild(std::unique_ptr<DrawObject> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    // The new child is missing from any built index, so the index is dropped and rebuilt on the
    // next look-up.
    ForgetChildIndex();
    return m_children.back().get();
}

DrawObject* DrawObject::FindChild(std::string_view name) const {
    // Fewer than kIndexedChildren children: a plain scan returning the first match in drawing
    // order.
    if (m_children.size() < kIndexedChildren) {
        for (const auto& child : m_children)
            if (SameName(child->m_name, name)) return child.get();
        return nullptr;
    }
    // Empty means not built; it is built here, through the mutable field, and only for groups of
    // kIndexedChildren or more, so a built index is never empty.
    if (m_childIndex.empty()) {
        m_childIndex.reserve(m_children.size());
        for (std::size_t i = 0; i < m_children.size(); ++i)
            m_childIndex.push_back({NameHash(m_children[i]->m_name), static_cast<std::uint32_t>(i)});
        // Ties on hash are ordered by child position, which the matching loop below relies on.
        std::sort(m_childIndex.begin(), m_childIndex.end(), [](const ChildKey& a, const ChildKey& b) {
            return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
        });
    }
    const std::uint32_t hash = NameHash(name);
    // Lands on the first key whose hash is not below the name's; different names can share a hash,
    // so each candidate's name is still compared.
    auto it = std::lower_bound(m_childIndex.begin(), m_childIndex.end(), hash,
                               [](const ChildKey& key, std::uint32_t h) { return key.hash < h; });
    // Equal hashes sit in child order, so the first whose name matches is the first such child.
    for (; it != m_childIndex.end() && it->hash == hash; ++it)
        if (SameName(m_children[it->index]->m_name, name)) return m_children[it->index].get();
    return nullptr;
}

std::unique_ptr<DrawObject> DrawObject::TakeChild(const DrawObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    // A pointer that is not one of this object's own children gives nullptr and changes nothing.
    if (it == m_children.end()) return nullptr;
    auto taken = std::move(*it);
    m_children.erase(it);
    // Removing a child shifts the positions after it, so stored indices would name the wrong
    // children.
    ForgetChildIndex();
    taken->m_parent = nullptr;
    return taken;
}

// Walks every segment of `path` but the last through the children; leaves the last in `path`.
const DrawObject* DrawObject::Resolve(std::string_view& path) const {
    const DrawObject* object = this;
    // For "SHAPE0.txt1.text" this finds SHAPE0, then its child txt1, and leaves "text" in `path`;
    // a path with no dot returns this object with `path` unchanged.
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
        if (dot == 0) return nullptr;  // an empty segment names nothing, not an unnamed child
        object = object->FindChild(path.substr(0, dot));
        if (!object) return nullptr;
        path.remove_prefix(dot + 1);
    }
    return object;
}

std::optional<Variant> DrawObject::GetProperty(std::string_view path) const {
    const DrawObject* object = Resolve(path);
    return object ? object->GetOwn(path) : std::nullopt;
}

bool DrawObject::SetProperty(std::string_view path, const Variant& value) {
    // Resolve returns a const pointer to this object or one of its descendants, reached here
    // through a non-const call.
    auto* object = const_cast<DrawObject*>(Resolve(path));
    return object && object->SetOwn(path, value);
}

std::optional<Variant> DrawObject::GetOwn(std::string_view name) const {
    // Fixed fields are tested before styles, so a style of the same name is never reached; right,
    // kind, pointcount, config and extra have no branch in SetOwn.
    if (SameName(name, "left")) return m_left;
    if (SameName(name, "top")) return m_top;
    if (SameName(name, "width")) return m_width;
    if (SameName(name, "height")) return m_height;
    if (SameName(name, "right")) return Right();
    if (SameName(name, "visible")) return m_visible;
    if (SameName(name, "selected")) return m_selected;
    if (SameName(name, "name")) return m_name;
    if (SameName(name, "kind")) return m_kind;
    if (SameName(name, "type") || SameName(name, "typecode")) return m_typeCode;
    if (SameName(name, "config") || SameName(name, "configtext")) return m_config;
    if (SameName(name, "extra") || SameName(name, "extratext")) return m_extra;
    if (SameName(name, "lockmask")) return m_lockMask;
    if (SameName(name, "locklevel")) return m_lockLevel;
    if (SameName(name, "pointcount")) return static_cast<int>(m_points.size());
    // Every table style is found, falling back to the kind default; other names only when PutStyle
    // added them.
    if (const Variant* style = Style(name)) return *style;
    return std::nullopt;
}

bool DrawObject::SetOwn(std::string_view name, const Variant& value) {
    auto number = VariantNumber(value);
    auto geometry = [&](auto setter) {
        if (!number) return false;
        (this->*setter)(*number);
        return true;
    };
    // SetLeft and SetTop go through MoveBy, so writing left or top also moves points and children.
    if (SameName(name, "left")) return geometry(&DrawObject::SetLeft);
    if (SameName(name, "top")) return geometry(&DrawObject::SetTop);
    if (SameName(name, "width")) return geometry(&DrawObject::SetWidth);
    if (SameName(name, "height")) return geometry(&DrawObject::SetHeight);
    if (SameName(name, "visible") || SameName(name, "selected") || SameName(name, "lockmask") ||
        SameName(name, "locklevel") || SameName(name, "type") || SameName(name, "typecode")) {
        if (!number) return false;
        // Truncates toward zero: 2.7 becomes 2, and a visible of 0.5 becomes 0 and hides the
        // object.
        int n = static_cast<int>(*number);
        if (SameName(name, "visible"))
            m_visible = n != 0;
        else if (SameName(name, "selected"))
            m_selected = n != 0;
        else if (SameName(name, "lockmask"))
            m_lockMask = n;
        else if (SameName(name, "locklevel"))
            m_lockLevel = n;
        else
            m_typeCode = n;
        return true;
    }
    if (SameName(name, "name")) {
        SetName(VariantText(value));
        return true;
    }
    Variant* style = FindStyle(name);
    // Table styles always succeed, as FindStyle creates their entry; other names only when
    // PutStyle already added them. The value's type is not checked.
    if (!style) return false;
    *style = value;
    return true;
}

// The style `name` to write into: a style of the kind's table gets an entry of its own first.
Variant* DrawObject::FindStyle(std::string_view name) {
    const std::size_t index = StyleIndexOf(name);
    if (index < kStyleCount) {
        for (ChangedStyle& changed : m_changedStyles)
            if (changed.style == index) return &changed.value;
        // The entry starts as the kind's default before the caller overwrites it; each index gets
        // at most one entry, kept even when the written value equals the default.
        m_changedStyles.push_back({static_cast<std::uint8_t>(index), DefaultsOf(m_kindDefaults)[index]});
        return &m_changedStyles.back().value;
    }
    for (auto& [key, stored] : m_otherStyles)
        if (SameName(key, name)) return &stored;
    return nullptr;
}

const Variant* DrawObject::Style(std::string_view name) const {
    const std::size_t index = StyleIndexOf(name);
    if (index < kStyleCount) {
        for (const ChangedStyle& changed : m_changedStyles)
            if (changed.style == index) return &changed.value;
        // No entry means the style was never written, so the kind's default answers and a table
        // style never yields nullptr.
        return &DefaultsOf(m_kindDefaults)[index];
    }
    for (const auto& [key, stored] : m_otherStyles)
        if (SameName(key, name)) return &stored;
    return nullptr;
}

std::vector<std::pair<std::string, Variant>> DrawObject::Styles() const {
    std::vector<std::pair<std::string, Variant>> styles;
    // All fifteen are listed under their kStyleNames spelling, whatever alias was used to write
    // them.
    for (std::size_t i = 0; i < kStyleCount; ++i) styles.emplace_back(kStyleNames[i], *Style(kStyleNames[i]));
    styles.insert(styles.end(), m_otherStyles.begin(), m_otherStyles.end());
    return styles;
}

int DrawObject::StyleInt(std::string_view name, int fallback) const {
    const Variant* style = Style(name);
    // An unknown name gives `fallback` directly; a known one passes it on to VariantInt.
    return style ? VariantInt(*style, fallback) : fallback;
}

std::string DrawObject::StyleText(std::string_view name) const {
    const Variant* style = Style(name);
    return style ? VariantText(*style) : std::string();
}

void DrawObject::PutStyle(std::string_view name, Variant value) {
    // A table style or an already added name is overwritten in place; only a new unknown name
    // appends, under the spelling given, so Styles lists it in the order added.
    if (Variant* style = FindStyle(name)) {
        *style = std::move(value);
        return;
    }
    m_otherStyles.emplace_back(std::string(name), std::move(value));
}

void DrawObject::SetPointCount(int count) {
    // Clamped to 0..100000: -3 gives no points, 200000 gives 100000; new points start at (0, 0)
    // and shrinking drops the last ones.
    m_points.resize(static_cast<size_t>(std::clamp(count, 0, 100000)));
}

void DrawObject::SetPointX(int index, double x) {
    if (index >= 0 && static_cast<size_t>(index) < m_points.size())
        m_points[static_cast<size_t>(index)].x = x;
}

void DrawObject::SetPointY(int index, double y) {
    if (index >= 0 && static_cast<size_t>(index) < m_points.size())
        m_points[static_cast<size_t>(index)].y = y;
}

// Bounding box of the points: (5, 8) and (2, 3) give left 2, top 3, width 3, height 5. Fields are
// written directly, not through MoveBy, so neither points nor children move; no points leaves the
// bounds as they were.
void DrawObject::UpdateShape() {
    if (m_points.empty()) return;
    double x0 = m_points[0].x, x1 = x0, y0 = m_points[0].y, y1 = y0;
    for (const auto& p : m_points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    m_left = x0, m_top = y0, m_width = x1 - x0, m_height = y1 - y0;
}

}  // namespace engine
