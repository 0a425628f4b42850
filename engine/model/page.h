#pragma once
// A page of the drawing (one screen of the panel): its texts, size, objects in a stable order and the
// selection the program and the view share.

#include <memory>
#include <string>
#include <vector>

#include <map>

#include "engine/model/draw_object.h"
#include "engine/model/overlay.h"

namespace engine {

class Selection {
  public:
    int Count() const { return static_cast<int>(m_items.size()); }
    DrawObject* Item(int index) const;
    void Add(DrawObject* object);
    void Clear();
    bool Holds(const DrawObject* object) const;

  private:
    std::vector<DrawObject*> m_items;
};

class Page;

// Reads the objects of the pages of a drawing opened page by page (see OpenDrawingFile), the first time
// they are asked for.
class PageSource {
  public:
    virtual ~PageSource() = default;
    // Adds the objects of page `index` to `page`; false with `error` (file, place, reason) when they
    // cannot be read, in which case the page keeps no objects.
    virtual bool ReadObjects(int index, Page& page, std::string& error) = 0;
    // The configuration text of top-level object `object` of page `index`, read from the file without
    // reading the page; empty when it cannot be read (reading the page then says why).
    virtual std::string OutlineConfigText(int index, int object) = 0;
    // Told after page `index` has been read (not when a copy is read), and of a page that could not be.
    virtual void PageRead(int index, Page& page) = 0;
    virtual void PageFailed(int index, const std::string& error) = 0;
};

class Page {
  public:
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetSize(double width, double height) { m_width = width, m_height = height; }
    int BackColor() const { return m_backColor; }
    void SetBackColor(int color) { m_backColor = color; }
    const std::string& ConfigText() const { return m_config; }
    void SetConfigText(std::string text) { m_config = std::move(text); }
    const std::string& ExtraText() const { return m_extra; }
    void SetExtraText(std::string text) { m_extra = std::move(text); }

    // A page of a drawing opened page by page has its texts, size and colour from the start; its objects
    // are read from the file when anything first asks for them (any of the functions below). Until
    // then its outline tells the type code of each top-level object, and reads an object's
    // configuration text alone, for start-up work that must know every part of the project.
    void SetSource(PageSource* source, int index, std::vector<int> outline) {
        m_source = source, m_index = index, m_outline = std::move(outline), m_read = false;
    }
    bool ObjectsRead() const { return m_read; }
    // Reads the objects now, if they have not been; false with the reason when they cannot be read.
    bool ReadObjects(std::string* error = nullptr);
    // What reading the objects went wrong with; empty when it went well or has not happened.
    const std::string& ReadError() const { return m_readError; }
    int OutlineCount() const { return static_cast<int>(m_outline.size()); }
    int OutlineTypeCode(int object) const;
    std::string OutlineConfigText(int object) const;
    // Adds the objects a page source read (it is the only caller).
    void AdoptObjects(std::vector<std::unique_ptr<DrawObject>> objects);

    int ObjectCount() const {
        EnsureRead();
        return static_cast<int>(m_objects.size());
    }
    DrawObject* ObjectAt(int index) const;
    DrawObject* FindObject(std::string_view name) const;
    DrawObject* AddObject(std::unique_ptr<DrawObject> object);
    // The program's own objects: kind "text" or "line" only; any other kind gives nullptr.
    DrawObject* CreateObject(const std::string& kind, double left, double top, double width, double height);
    // Removes the selected objects (top-level or nested) and empties the selection.
    void DeleteSelected();
    // The topmost visible top-level object under the point, or nullptr.
    DrawObject* ObjectAtPoint(double x, double y) const;

    // The plots painted over the page, by the key their owner chose; drawn after every object.
    std::map<std::string, OverlayPlot>& Overlays() { return m_overlays; }
    const std::map<std::string, OverlayPlot>& Overlays() const { return m_overlays; }

    Selection& GetSelection() { return m_selection; }
    const Selection& GetSelection() const { return m_selection; }

  private:
    // The objects are read on the first look at them, also through the const functions: reading them
    // changes what the page holds, not what it is.
    void EnsureRead() const {
        if (!m_read) const_cast<Page*>(this)->ReadObjects();
    }

    PageSource* m_source = nullptr;
    int m_index = 0;
    bool m_read = true;
    std::vector<int> m_outline;
    std::string m_readError;
    double m_width = 800, m_height = 600;
    int m_backColor = 16777215;
    std::string m_config, m_extra;
    std::vector<std::unique_ptr<DrawObject>> m_objects;
    Selection m_selection;
    std::map<std::string, OverlayPlot> m_overlays;
};

}  // namespace engine
