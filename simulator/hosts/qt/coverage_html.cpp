/*
 * Turns collected coverage data into a static report. KeepScreenPictures and KeepUnshownPictures
 * first gather screen pictures keyed by screen number. WriteCoverageHtml then saves one
 * red-outlined PNG per kept picture and builds a single index.html. Each screen gives a heading, a
 * summary line and a part table from ScreenTable, and a register table follows. Project text is
 * converted from its code page to UTF-8 and HTML-escaped before it enters the page.
 */
#include "simulator/hosts/qt/coverage_html.h"

#include <QPainter>
#include <QPen>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "converters/include/panel_areas.h"
#include "engine/model/view.h"
#include "engine/pnl/codepage.h"
#include "engine/qt/renderer.h"
#include "simulator/parts/common/part_type_name.h"

namespace sim {

namespace {

constexpr int kOutlineWidth = 3;

// Replaces the four characters that could end an element or a quoted attribute early. Every other
// byte, UTF-8 sequences included, passes unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A part type as people name it: "bit lamp 14"; a code the simulator does not handle as its number.
std::string TypeName(int code) {
    std::string_view name = PartTypeName(code);
    std::string words;
    for (char c : name) {
        // A capital after the first character starts a new word, and every capital is lowered, so
        // a name "BitLamp" becomes "bit lamp".
        if (c >= 'A' && c <= 'Z' && !words.empty()) words += ' ';
        words += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return words.empty() ? std::to_string(code) : words + " " + std::to_string(code);
}

// A part that is not operating never counts as untouched, whatever its touch count.
bool Untouched(const CoveragePart& part) {
    return part.operating && part.touched == 0;
}

// The picture with every operating part that no run touched outlined in red.
QImage Outlined(const QImage& picture, const CoverageScreen& screen) {
    // The painter draws on a converted copy, whatever format the rendered image came in, so the
    // kept picture itself is left as it was.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    painter.setPen(QPen(Qt::red, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    // No scaling is applied, so the outlines land on the parts only when the picture uses the same
    // coordinates as the part rectangles.
    for (const CoveragePart& part : screen.parts)
        if (Untouched(part))
            painter.drawRect(QRectF(part.left, part.top, part.width, part.height));
    return out;
}

std::string ScreenTable(const CoverageScreen& screen, bool pictured) {
    // Only operating parts count toward both totals. A screen with three operating parts, one of
    // them touched, reads "1 of 3".
    int operating = 0, touched = 0;
    for (const CoveragePart& part : screen.parts) {
        operating += part.operating ? 1 : 0;
        touched += part.operating && part.touched > 0 ? 1 : 0;
    }
    std::string html = "<h2>Screen " + std::to_string(screen.number) + " " +
                       Escaped(engine::CodePageToUtf8(screen.name)) + "</h2>\n<p>" +
                       (screen.shown ? "shown " + std::to_string(screen.shownMs) + " ms"
                                    : std::string("never shown (pictured as drawn)")) +
                       "; " + std::to_string(touched) + " of " + std::to_string(operating) +
                       " operating parts touched</p>\n";
    // The image name matches the file WriteCoverageHtml saves beside index.html for this screen.
    if (pictured)
        html += "<img src=\"screen-" + std::to_string(screen.number) + ".png\" alt=\"screen " +
                std::to_string(screen.number) + "\">\n";
    html += "<table>\n<tr><th>object</th><th>name</th><th>type</th><th>touched</th><th>redrawn</th></tr>\n";
    // A non-operating part gets a blank touched cell, which tells it apart from an operating part
    // with zero touches.
    for (const CoveragePart& part : screen.parts)
        html += std::string("<tr") + (Untouched(part) ? " class=\"untouched\"" : "") + "><td>" +
                std::to_string(part.index) + "</td><td>" + Escaped(engine::CodePageToUtf8(part.name)) + "</td><td>" +
                TypeName(part.type) + "</td><td>" + (part.operating ? std::to_string(part.touched) : "") +
                "</td><td>" + std::to_string(part.refreshed) + "</td></tr>\n";
    return html + "</table>\n";
}

// Every register the parts read or wrote, with how often.
std::string RegisterTable(const CoverageData& data) {
    std::string html = "<h2>Registers</h2>\n";
    if (data.registers.empty()) return html + "<p>No part read or wrote a register.</p>\n";
    html += "<table>\n<tr><th>link</th><th>register</th><th>read</th><th>written</th></tr>\n";
    for (const auto& [cell, use] : data.registers) {
        // A cell several stations share is a row per station, named as scripts name it ("D 10@2").
        const auto [area, index, station] = cell;
        // A negative station marks a cell without a station, which is printed without the suffix,
        // as "D 10".
        const std::string name = std::string(Info(area).name) + " " + std::to_string(index) +
                                 (station < 0 ? "" : "@" + std::to_string(station));
        html += "<tr><td>" + std::to_string(use.link) + "</td><td>" + name + "</td><td>" + std::to_string(use.read) +
                "</td><td>" + std::to_string(use.written) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

}  // namespace

void KeepScreenPictures(const std::set<int>& pages, const engine::View& view, const std::string& pictureFolder,
                        std::map<int, QImage>& pictures) {
    // One renderer serves every page. Pages at or past the drawing's page count are skipped
    // without error, and an existing entry for a page is overwritten.
    engine::Renderer renderer(pictureFolder);
    for (int page : pages)
        if (page < view.PageCount()) pictures[page] = renderer.RenderPage(*view.PageAt(page));
}

void KeepUnshownPictures(const CoverageData& data, const engine::View& view, const std::string& pictureFolder,
                         std::map<int, QImage>& pictures) {
    std::set<int> unshown;
    // Screens that were shown, or that already have a picture, are left out, so a picture kept
    // from the end of a run is never replaced by the as-drawn one.
    for (const CoverageScreen& screen : data.screens)
        if (!screen.shown && !pictures.contains(screen.number)) unshown.insert(screen.number);
    KeepScreenPictures(unshown, view, pictureFolder, pictures);
}

bool WriteCoverageHtml(const CoverageData& data, const std::map<int, QImage>& pictures, const std::string& folder,
                       std::string& error) {
    std::error_code made;
    // The error code is not checked. If the folder cannot be made, the first PNG save or the index
    // write fails and sets the reason.
    std::filesystem::create_directories(folder, made);
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Coverage of " +
        Escaped(engine::CodePageToUtf8(data.project)) +
        "</title>\n<style>body{font-family:sans-serif}table{border-collapse:collapse;margin-bottom:2em}"
        "td,th{border:1px solid #999;padding:2px 8px}tr.untouched td{color:#c00}"
        "img{display:block;margin:0.5em 0;border:1px solid #999}</style></head><body>\n<h1>Coverage of " +
        Escaped(engine::CodePageToUtf8(data.project)) +
        "</h1>\n<p>Operating parts no run touched are outlined in red on the screen pictures and "
        "listed in red.</p>\n";
    for (const CoverageScreen& screen : data.screens) {
        const auto picture = pictures.find(screen.number);
        const bool pictured = picture != pictures.end();
        if (pictured) {
            const std::string file = folder + "/screen-" + std::to_string(screen.number) + ".png";
            // The function returns at the first picture that cannot be saved, and index.html is
            // then not written at all.
            if (!Outlined(picture->second, screen).save(QString::fromStdString(file), "PNG")) {
                error = file + ": cannot write the picture";
                return false;
            }
        }
        html += ScreenTable(screen, pictured);
    }
    html += RegisterTable(data) + "</body></html>\n";
    // The whole page is built in memory before the file is opened. Binary mode writes the "\n"
    // line ends exactly as built.
    std::ofstream out(folder + "/index.html", std::ios::binary | std::ios::trunc);
    out << html;
    // flush returns the stream, whose failed state covers both a file that could not be opened and
    // a write that failed.
    if (!out.flush()) {
        error = folder + "/index.html: cannot write the page";
        return false;
    }
    return true;
}

}  // namespace sim
