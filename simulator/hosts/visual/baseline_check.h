#pragma once
// The check behind expect-screenshot: the panel's picture against a baseline PNG file.
//
// A missing baseline is written from the picture and the check fails, saying so: a run never passes on
// a picture nobody has looked at. A picture that differs in more pixels than the check forgives leaves
// NAME.actual.png and NAME.diff.png beside the baseline NAME.png (the differing pixels red over a faded
// copy); a check that holds removes the two left by an earlier failure. With `update` the missing and
// the differing baselines are written from the run and the checks hold.

#include <QImage>
#include <QPoint>
#include <string>

#include "simulator/hosts/headless/screenshot_expectation.h"

namespace sim {

struct BaselineOptions {
    bool update = false;       // --update-screenshots
    std::string reportFolder;  // --report: every check's pictures are copied under it; empty: no report
};

class BaselineCheck {
  public:
    explicit BaselineCheck(BaselineOptions options) : m_options(std::move(options)) {}

    // `picture` is the panel as the user sees it; the drawing's (0, 0) sits at `origin` in it (the
    // masks are in drawing coordinates).
    ScreenshotVerdict Check(const QImage& picture, QPoint origin, const ScreenshotRequest& request);

  private:
    // Copies the check's pictures under the report's folder; their names relative to it.
    ScreenshotFiles Show(const std::string& baseline, const QImage& actual, const QImage& diff);

    BaselineOptions m_options;
    int m_shown = 0;  // the checks copied into the report so far: each gets its own names
};

// NAME.actual.png and NAME.diff.png for the baseline NAME.png.
std::string ActualPath(const std::string& baseline);
std::string DiffPath(const std::string& baseline);

}  // namespace sim
