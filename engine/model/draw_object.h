#pragma once
// One object of a page: a shape, a text, a line, a picture or a group of them. A part of a screen
// is one object (usually a group) whose children are reached by dotted paths ("SHAPE0.txt1.text").
// Coordinates are absolute panel pixels, origin top-left, for children as well as for top-level objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/model/variant.h"

namespace engine {

struct PointD {
    double x = 0, y = 0;
};

// What a program keeps with an object beside the drawing's own data (the simulator keeps a part's
// configuration lines, parsed once). The object drops it whenever its configuration text changes.
class Attachment {
  public:
    virtual ~Attachment() = default;
};

class DrawObject {
  public:
    // Kinds: "group", "rect", "ellipse", "text", "line", "image". Each kind starts with its style defaults.
    explicit DrawObject(std::string kind);
    // A deep copy: the object and copies of its children, unselected and unparented; what a program
    // attached is shared, as it only reads it.
    std::unique_ptr<DrawObject> Clone() const;

    const std::string& Kind() const { return m_kind; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    int TypeCode() const { return m_typeCode; }
    void SetTypeCode(int code) {
        m_typeCode = code;
        m_attachment.reset();
    }
    // The program's data kept with the object (see Attachment); nullptr when there is none.
    // Keeping it changes nothing of the object's own data, so a const object may be given one.
    const Attachment* GetAttachment() const { return m_attachment.get(); }
    const std::shared_ptr<const Attachment>& SharedAttachment() const { return m_attachment; }
    void SetAttachment(std::shared_ptr<const Attachment> attachment) const {
        m_attachment = std::move(attachment);
    }
    // Configuration texts: bytes in the project's code page, lines separated by CR LF.
    const std::string& ConfigText() const { return m_config; }
    void SetConfigText(std::string text) {
        m_config = std::move(text);
        m_attachment.reset();
    }
    const std::string& ExtraText() const { return m_extra; }
    void SetExtraText(std::string text) { m_extra = std::move(text); }

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Right() const { return m_left + m_width; }
    double Bottom() const { return m_top + m_height; }
    // Moving an object moves its descendants and its line points with it.
    void SetLeft(double left) { MoveBy(left - m_left, 0); }
    void SetTop(double top) { MoveBy(0, top - m_top); }
    void SetWidth(double width) { m_width = width; }
    void SetHeight(double height) { m_height = height; }
    void MoveBy(double dx, double dy);
    bool Contains(double x, double y) const;

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    void Activate() { m_activations++; }
    int Activations() const { return m_activations; }
    int LockMask() const { return m_lockMask; }
    void SetLockMask(int mask) { m_lockMask = mask; }
    int LockLevel() const { return m_lockLevel; }
    void SetLockLevel(int level) { m_lockLevel = level; }

    // Children, in drawing order.
    size_t ChildCount() const { return m_children.size(); }
    DrawObject* ChildAt(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    DrawObject* AddChild(std::unique_ptr<DrawObject> child);
    // The first child of that name, without regard to case. A group keeps an index of its children's
    // names, made on the first look-up after a change, so a look-up does not compare every name.
    DrawObject* FindChild(std::string_view name) const;
    DrawObject* Parent() const { return m_parent; }
    std::unique_ptr<DrawObject> TakeChild(const DrawObject* child);

    // Properties by dotted path: every segment but the last names a child, the last a property.
    // Unknown objects or properties are refused: nullopt / false.
    std::optional<Variant> GetProperty(std::string_view path) const;
    bool SetProperty(std::string_view path, const Variant& value);

    // This object's own style property (no path), or nullptr when it has none of that name.
    const Variant* Style(std::string_view name) const;
    int StyleInt(std::string_view name, int fallback = 0) const;
    std::string StyleText(std::string_view name) const;
    // Adds or replaces a style property; used by the file reader for keys it does not know.
    void PutStyle(std::string_view name, Variant value);
    // Every style property with its value: the kind's own, then the added ones in the order added.
    std::vector<std::pair<std::string, Variant>> Styles() const;

    // Lines: the points of a polyline, absolute panel pixels.
    const std::vector<PointD>& Points() const { return m_points; }
    void SetPointCount(int count);
    void SetPointX(int index, double x);
    void SetPointY(int index, double y);
    void SetPoints(std::vector<PointD> points) { m_points = std::move(points); }
    // Recomputes a line's bounds from its points.
    void UpdateShape();

  private:
    const DrawObject* Resolve(std::string_view& path) const;
    std::optional<Variant> GetOwn(std::string_view name) const;
    bool SetOwn(std::string_view name, const Variant& value);
    Variant* FindStyle(std::string_view name);
    void ForgetChildIndex() { m_childIndex.clear(); }

    // The styles every object of a kind has are kept only where they differ from the kind's default
    // (most objects change two or three of fifteen): an entry per changed style, by its place in the
    // style table. Styles the kind does not have (keys of the drawing file the engine does not know)
    // are kept by name.
    struct ChangedStyle {
        std::uint8_t style;
        Variant value;
    };
    struct ChildKey {
        std::uint32_t hash;
        std::uint32_t index;
    };

    // Clone copies each of these but the selection, the children's own pointers, the child index and
    // the parent.
    std::string m_kind;
    std::uint8_t m_kindDefaults = 0;  // which default table the kind uses
    std::string m_name;
    int m_typeCode = 0;
    std::string m_config, m_extra;
    double m_left = 0, m_top = 0, m_width = 10, m_height = 10;
    bool m_visible = true, m_selected = false;
    int m_lockMask = 0, m_lockLevel = 0, m_activations = 0;
    std::vector<ChangedStyle> m_changedStyles;
    std::vector<std::pair<std::string, Variant>> m_otherStyles;
    std::vector<PointD> m_points;
    std::vector<std::unique_ptr<DrawObject>> m_children;
    mutable std::vector<ChildKey> m_childIndex;  // sorted by hash, then by child order; empty: not made
    DrawObject* m_parent = nullptr;
    mutable std::shared_ptr<const Attachment> m_attachment;
};

}  // namespace engine
