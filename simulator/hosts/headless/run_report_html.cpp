/*
 * Writes a self-contained HTML page for headless runs. RunReportHtml puts out the fixed style
 * head, the RunSummary line and one section per suite, then a script that marks pictures the
 * browser cannot load. AppendSuite gives each suite a heading classed bad, failed or held and a
 * table row per outcome. A row of baseline, actual and diff pictures follows any outcome that
 * shows one. WriteRunReport creates the folder and writes the page there under `kRunReportPage`.
 */
#include "simulator/hosts/headless/run_report_html.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace sim {
namespace {

// Text and attribute values with markup escaped; control characters shown as '?'.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br>"; break;
            // Tab is kept and other control bytes become '?'; bytes from 0x80 up pass unchanged,
            // since their unsigned value is not below 0x20.
            default: out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c;
        }
    }
    return out;
}

// A picture path as a link: each part of it percent-escaped where a URL needs it.
std::string Link(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and "/.-_" stay so the path keeps its shape; anything else is escaped,
        // "a b.png" becoming "a%20b.png".
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += c;
        } else {
            out += '%';
            // High nibble then low: byte 0xC3 becomes "%C3".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The classes styled here (h2 held/failed/bad, tr held/failed, img.missing) are the ones
// AppendSuite and the picture check write.
constexpr const char* kHead = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>hmisim run</title>
<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h2 { border-bottom: 1px solid #ccc; padding-bottom: .2em; }
h2.held::before { content: "\2714  "; color: #1a7f37; }
h2.failed::before, h2.bad::before { content: "\2718  "; color: #c62828; }
table { border-collapse: collapse; width: 100%; }
td { border-bottom: 1px solid #eee; padding: .25em .5em; vertical-align: top; }
td.line { color: #888; text-align: right; width: 3em; }
tr.failed td.result { color: #c62828; font-weight: bold; }
tr.held td.result { color: #1a7f37; }
code { white-space: pre-wrap; }
td code { white-space: nowrap; }
.error { color: #c62828; font-weight: bold; }
.pictures { display: flex; flex-wrap: wrap; gap: 1em; }
figure { margin: 0; max-width: 32%; }
figure img { max-width: 100%; border: 1px solid #999; image-rendering: pixelated; }
figure img.missing { width: 12em; height: 6em; background: #fdd; }
figcaption { font-size: small; color: #555; }
</style>
</head>
)html";

// Marks every picture the browser could not load, so a broken report says so rather than look empty.
constexpr const char* kPictureCheck = R"js(<script>
window.addEventListener("load", function () {
  var pictures = document.querySelectorAll("figure img"), loaded = 0;
  pictures.forEach(function (img) {
    if (img.complete && img.naturalWidth > 0) { loaded++; return; }
    img.className = "missing";
    img.parentNode.querySelector("figcaption").textContent += " (cannot be shown)";
  });
  document.body.setAttribute("data-pictures", loaded + " of " + pictures.length + " loaded");
});
</script>
)js";

void AppendPictures(std::string& html, const ScreenshotFiles& shown) {
    html += "<tr><td></td><td colspan=\"2\"><div class=\"pictures\">\n";
    // Shown in the order baseline, actual, diff; the same escaped path serves as link and source,
    // and a relative one resolves against the page's folder in the browser.
    for (const auto& [name, path] : {std::pair{"baseline", &shown.baseline}, std::pair{"actual", &shown.actual},
                                     std::pair{"diff", &shown.diff}}) {
        if (path->empty()) continue;
        html += std::string("<figure><a href=\"") + Link(*path) + "\"><img src=\"" + Link(*path) + "\" alt=\"" +
                name + "\"></a><figcaption>" + name + "</figcaption></figure>\n";
    }
    html += "</div></td></tr>\n";
}

void AppendSuite(std::string& html, const ScriptSuite& suite) {
    bool failed = false;
    for (const ScriptOutcome& outcome : suite.outcomes) failed = failed || !outcome.held;
    // An error outranks failed expectations: a suite with both is marked "bad".
    const char* state = !suite.error.empty() ? "bad" : failed ? "failed" : "held";
    html += "<section>\n<h2 class=\"" + std::string(state) + "\">" + Escaped(suite.script) + "</h2>\n<p>" +
            Escaped(suite.project) + ", " + std::to_string(suite.outcomes.size()) + " expectations, " +
            std::to_string(static_cast<long long>(suite.seconds * 1000)) + " ms</p>\n";
    if (!suite.error.empty()) html += "<p class=\"error\">" + Escaped(suite.error) + "</p>\n";
    html += "<table>\n";
    for (const ScriptOutcome& outcome : suite.outcomes) {
        html += std::string("<tr class=\"") + (outcome.held ? "held" : "failed") + "\"><td class=\"line\">" +
                std::to_string(outcome.line) + "</td><td><code>" + Escaped(outcome.text) +
                "</code></td><td class=\"result\">" + (outcome.held ? "held" : Escaped(outcome.detail)) +
                "</td></tr>\n";
        const ScreenshotFiles& shown = outcome.shown;
        // The picture row appears only with a baseline or an actual picture; a diff alone adds
        // none.
        if (!shown.baseline.empty() || !shown.actual.empty()) AppendPictures(html, shown);
    }
    html += "</table>\n</section>\n";
}

}  // namespace

std::string RunReportHtml(const std::vector<ScriptSuite>& suites) {
    std::string html = kHead;
    // RunSummary's closing newline comes out as a trailing <br> through Escaped.
    html += "<body>\n<h1>hmisim run</h1>\n<p>" + Escaped(RunSummary(suites)) + "</p>\n";
    for (const ScriptSuite& suite : suites) AppendSuite(html, suite);
    // The check sits after every section, so its load handler sees all the pictures.
    return html + kPictureCheck + "</body>\n</html>\n";
}

bool WriteRunReport(const std::string& folder, const std::vector<ScriptSuite>& suites, std::string& error) {
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the write below then fails and reports
    // it.
    std::filesystem::create_directories(folder, ignored);
    // Truncation replaces any earlier report; binary mode writes the newlines as they are.
    std::ofstream page(std::filesystem::path(folder) / kRunReportPage, std::ios::binary | std::ios::trunc);
    page << RunReportHtml(suites);
    // flush's stream tests true only when the file opened and every write succeeded.
    if (page.flush()) return true;
    error = "cannot write the report " + (std::filesystem::path(folder) / kRunReportPage).string();
    return false;
}

}  // namespace sim
