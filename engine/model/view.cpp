/*
 * Holds one drawing, the index of the page shown and the view settings, and reports changes
 * through callbacks. Opening a file or setting a drawing replaces the whole drawing, goes back to
 * page 0 and raises onRepaint. RunScript compares a statement with a few fixed forms; anything
 * else goes to onTrace, or to stderr when that is unset.
 */
#include "engine/model/view.h"

#include <cstdio>

#include "engine/model/names.h"
#include "engine/pnl/pnl_reader.h"

namespace engine {
namespace {

// Compares a statement with a script form, ignoring case and blanks.
bool SameStatement(std::string_view statement, std::string_view form) {
    // Blanks are skipped on both sides before each compare, so "systemparams.showgrid=FALSE"
    // matches "SystemParams.ShowGrid = false".
    size_t i = 0, j = 0;
    while (true) {
        while (i < statement.size() && (statement[i] == ' ' || statement[i] == '\t')) ++i;
        while (j < form.size() && form[j] == ' ') ++j;
        // Both texts must end together, so a statement that is only a prefix of a form, or longer
        // than it, does not match.
        if (i == statement.size() || j == form.size()) return i == statement.size() && j == form.size();
        if (AsciiLower(statement[i]) != AsciiLower(form[j])) return false;
        ++i, ++j;
    }
}

}  // namespace

View::View() : m_drawing(std::make_unique<Drawing>()) {}
View::~View() = default;

bool View::OpenDrawing(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetDrawing(std::make_unique<Drawing>());
        return true;
    }
    std::string reason;
    auto drawing = OpenDrawingFile(path, reason);
    if (!drawing) {
        // The old drawing stays because SetDrawing is never reached; `error` may be null.
        if (error) *error = reason;
        return false;
    }
    SetDrawing(std::move(drawing));
    return true;
}

void View::SetDrawing(std::unique_ptr<Drawing> drawing) {
    m_drawing = std::move(drawing);
    // The old page index may not exist in the new drawing.
    m_current = 0;
    Repaint();
}

bool View::SetCurrentPageIndex(int index) {
    if (!m_drawing->PageAt(index)) return false;
    m_current = index;
    Repaint();
    return true;
}

void View::RunScript(const std::string& statement) {
    if (SameStatement(statement, "SystemParams.ShowGrid = false")) {
        m_showGrid = false;
    } else if (SameStatement(statement, "SystemParams.ShowGrid = true")) {
        m_showGrid = true;
    } else if (SameStatement(statement, "Refresh()")) {
        Repaint();
    } else {
        std::string line = "engine: script ignored: " + statement;
        if (onTrace)
            onTrace(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void View::DeleteSelected() {
    if (Page* page = CurrentPage()) page->DeleteSelected();
    Repaint();
}

void View::ClickAt(double x, double y) {
    if (Page* page = CurrentPage()) {
        page->GetSelection().Clear();
        page->GetSelection().Add(page->ObjectAtPoint(x, y));
    }
    // Raised even when there is no current page.
    if (onClick) onClick(x, y);
}

}  // namespace engine
