#pragma once
// The coverage report as a web page for people: index.html with a table per screen (its parts by type
// name, their touches and redraws), a picture of each screen (as the runs left it, or as drawn when no
// run showed it), the operating parts no run touched outlined in red, and the registers read and
// written. Plain HTML and PNG files, readable offline in any browser.

#include <QImage>
#include <map>
#include <set>
#include <string>

#include "simulator/session/coverage.h"

namespace engine {
class View;
}

namespace sim {

// Keeps the picture of each of `pages` as `view`'s drawing holds it now (the last state a run drew).
void KeepScreenPictures(const std::set<int>& pages, const engine::View& view, const std::string& pictureFolder,
                        std::map<int, QImage>& pictures);

// Keeps the picture of each screen of `data` that no run showed, as the drawing holds it, so that the
// report shows the operating parts no script reached on those screens too.
void KeepUnshownPictures(const CoverageData& data, const engine::View& view, const std::string& pictureFolder,
                         std::map<int, QImage>& pictures);

// Writes `folder`/index.html and a PNG per picture; false with the reason when the folder cannot be
// written.
bool WriteCoverageHtml(const CoverageData& data, const std::map<int, QImage>& pictures, const std::string& folder,
                       std::string& error);

}  // namespace sim
