#pragma once
// The coverage report as a web page for people: index.html with a table per screen (its parts, their
// touches and redraws) and a picture of each screen that was shown, the operating parts no run touched
// outlined in red. Plain HTML and PNG files, readable offline in any browser.

#include <QImage>
#include <map>
#include <set>
#include <string>

#include "simulator/panel/coverage.h"

namespace engine {
class View;
}

namespace sim {

// Keeps the picture of each of `pages` as `view`'s drawing holds it now (the last state a run drew).
void KeepScreenPictures(const std::set<int>& pages, const engine::View& view, const std::string& pictureFolder,
                        std::map<int, QImage>& pictures);

// Writes `folder`/index.html and a PNG per picture; false with the reason when the folder cannot be
// written.
bool WriteCoverageHtml(const CoverageData& data, const std::map<int, QImage>& pictures, const std::string& folder,
                       std::string& error);

}  // namespace sim
