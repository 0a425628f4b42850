#pragma once
// What the script command expect-screenshot asks of the host that draws the panel, and what it answers.
// The runner knows the script (the baseline's folder, the masks given so far); the host knows the
// picture, the baseline files and whether this run updates them.

#include <functional>
#include <string>
#include <vector>

namespace sim {

// A region of the drawing left out of the comparison (mask X Y W H).
struct DrawingRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ScreenshotRequest {
    std::string baseline;  // the baseline's path: the script's words, taken from the script's folder
    long long maxPixels = 0;  // the most differing pixels the check forgives
    std::vector<DrawingRect> masks;
};

// The pictures of one check; a name is empty when there is no such picture.
struct ScreenshotFiles {
    std::string baseline, actual, diff;
};

struct ScreenshotVerdict {
    bool held = false;
    bool bad = false;      // the check could not be made (a baseline that cannot be written): a bad line
    std::string detail;    // what was found, said when the check fails or is bad
    std::string note;      // what the check did besides (a baseline written), said on stdout
    ScreenshotFiles files;  // beside the baseline: the baseline, and the actual and diff of a failure
    ScreenshotFiles shown;  // the copies the run's report shows, relative to its folder; none without one
};

using ScreenshotCheck = std::function<ScreenshotVerdict(const ScreenshotRequest& request)>;

}  // namespace sim
