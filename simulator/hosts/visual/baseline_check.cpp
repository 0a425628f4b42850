/*
 * Checks a panel picture against a baseline PNG and decides the verdict. Check loads the baseline
 * and compares it with the picture through PixelMatch. A check that holds removes old leftovers;
 * with update the baseline is rewritten; otherwise the actual and diff pictures are written beside
 * the baseline. A missing baseline is written from the run and fails unless updating. With a
 * report folder, Show copies each check's pictures under it, numbered in turn so that successive
 * checks never overwrite each other's copies.
 */
#include "simulator/hosts/visual/baseline_check.h"

#include <cstdio>
#include <filesystem>

#include "simulator/hosts/headless/run_report_html.h"
#include "simulator/hosts/visual/pixel_match.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// Drops a trailing ".png", so "a/plant.png" gives "a/plant", which ActualPath and DiffPath extend;
// any other name is kept whole, so "a/plant.bmp" gives "a/plant.bmp.actual.png".
std::string Stem(const std::string& baseline) {
    return baseline.ends_with(".png") ? baseline.substr(0, baseline.size() - 4) : baseline;
}

// Reads the image's words in place, without a copy, so the view is only good while the image
// lives; the stride is bytesPerLine in 32-bit words, so a row longer in memory than its width is
// still stepped correctly.
PixelView ViewOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

bool Save(const QImage& image, const std::string& path) {
    std::error_code ignored;
    // The folder is made first so that a baseline in a new folder can be written; a failure here
    // is left to show in image.save's result.
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) fs::create_directories(folder, ignored);
    return image.save(QString::fromStdString(path), "PNG");
}

struct Comparison {
    // Pixels PixelMatch counts as differing; masked and forgiven pixels are not among them.
    long long differing = 0;
    QImage diff;
    std::string sizes;  // how the sizes differ; empty when they agree
};

// The picture as 0xAARRGGBB words: an opaque picture's RGB32 words are those already, without a copy.
QImage AsWords(const QImage& image) {
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ? image
                                                                             : image.convertToFormat(QImage::Format_ARGB32);
}

// The diff picture is drawn only when asked for (a failure, a report): a check that holds only counts.
Comparison Compare(const QImage& baseline, const QImage& actual, QPoint origin, const ScreenshotRequest& request,
                   bool drawDiff) {
    // Masks come in drawing coordinates; shifting them by origin puts them in the picture's
    // pixels, e.g. a mask at (10, 5) with the drawing at (20, 40) starts at (30, 45).
    PixelMatchOptions options;
    for (const DrawingRect& mask : request.masks)
        options.masks.push_back({mask.x + origin.x(), mask.y + origin.y(), mask.width, mask.height});
    std::vector<std::uint32_t> pixels;
    const PixelMatchResult result =
        PixelMatch(ViewOf(baseline), ViewOf(actual), options, drawDiff ? &pixels : nullptr);
    Comparison comparison{result.differing, QImage(), ""};
    if (drawDiff) {
        // The result spans the larger width and height of the two pictures; the words are copied
        // row by row because a QImage row may be longer than its width.
        comparison.diff = QImage(result.width, result.height, QImage::Format_RGB32);
        for (int y = 0; y < result.height; ++y)
            std::copy_n(pixels.data() + static_cast<size_t>(y) * result.width, result.width,
                        reinterpret_cast<std::uint32_t*>(comparison.diff.scanLine(y)));
    }
    // The text starts with "; " so that it can be appended straight after the count in the
    // failure's detail.
    if (baseline.size() != actual.size())
        comparison.sizes = "; the panel is " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                           ", the baseline " + std::to_string(baseline.width()) + "x" +
                           std::to_string(baseline.height());
    return comparison;
}

// A check that cannot be made: the baseline cannot be written.
ScreenshotVerdict Unwritable(const std::string& baseline) {
    ScreenshotVerdict verdict;
    verdict.bad = true;
    verdict.detail = "cannot write the baseline " + baseline;
    return verdict;
}

// Missing files and failed removals are ignored.
void RemoveLeftovers(const std::string& baseline) {
    std::error_code ignored;
    fs::remove(ActualPath(baseline), ignored);
    fs::remove(DiffPath(baseline), ignored);
}

}  // namespace

std::string ActualPath(const std::string& baseline) { return Stem(baseline) + ".actual.png"; }
std::string DiffPath(const std::string& baseline) { return Stem(baseline) + ".diff.png"; }

ScreenshotVerdict BaselineCheck::Check(const QImage& picture, QPoint origin, const ScreenshotRequest& request) {
    const std::string& path = request.baseline;
    // Compared as ARGB words; written as the picture is (an opaque panel: a PNG without alpha, smaller
    // and quicker to read back).
    const QImage actual = AsWords(picture);
    ScreenshotVerdict verdict;
    verdict.files.baseline = path;
    const bool exists = fs::exists(path);
    // A file that exists but does not load gives a null image, which is told apart from a missing
    // file below.
    const QImage baseline = exists ? AsWords(QImage(QString::fromStdString(path))) : QImage();
    if (!exists || baseline.isNull()) {
        // A missing file is always written from the run; an unreadable one is overwritten only
        // with update, and otherwise falls through to be compared and fail.
        if (!exists || m_options.update) {
            if (!Save(picture, path)) return Unwritable(path);
            RemoveLeftovers(path);
            // Without update the check fails although the baseline was written, so the new picture
            // passes only on a later run.
            verdict.held = m_options.update;
            verdict.detail = "no baseline " + path + ": wrote it from this run; look at it, then run again";
            if (verdict.held) verdict.note = "wrote the missing baseline " + path;
            if (!m_options.reportFolder.empty()) verdict.shown = Show(path, picture, QImage());
            return verdict;
        }
        verdict.detail = "cannot read the baseline " + path + " as a PNG picture";
    }
    // An unreadable baseline is compared as a 1x1 transparent picture, so the diff still covers
    // the whole panel; held needs a non-null baseline, so such a check never holds.
    QImage unreadable(1, 1, QImage::Format_ARGB32);
    unreadable.fill(Qt::transparent);
    const QImage& expected = baseline.isNull() ? unreadable : baseline;
    // The first pass only counts; the diff is drawn in a second pass only when it will be saved (a
    // failure without update) or shown in a report, so a check that holds costs one pass.
    Comparison comparison = Compare(expected, actual, origin, request, false);
    verdict.held = !baseline.isNull() && comparison.differing <= request.maxPixels;
    if ((!verdict.held && !m_options.update) || !m_options.reportFolder.empty())
        comparison = Compare(expected, actual, origin, request, true);
    if (verdict.held) {
        RemoveLeftovers(path);
    } else if (m_options.update) {
        if (!Save(picture, path)) return Unwritable(path);
        RemoveLeftovers(path);
        verdict.held = true;
        verdict.note = "updated the baseline " + path + " (" + std::to_string(comparison.differing) +
                       " pixels differed)";
    } else {
        verdict.files.actual = ActualPath(path);
        verdict.files.diff = DiffPath(path);
        // An unreadable baseline keeps the detail set above instead of a pixel count.
        if (verdict.detail.empty())
            verdict.detail = std::to_string(comparison.differing) + " pixels differ from " + path + " (at most " +
                             std::to_string(request.maxPixels) + " allowed)" + comparison.sizes;
        // A baseline in a folder the run may not write (an installed project) still fails by its count.
        if (Save(picture, verdict.files.actual) && Save(comparison.diff, verdict.files.diff)) {
            verdict.detail += ": see " + verdict.files.actual + " and " + verdict.files.diff;
        } else {
            verdict.detail += "; cannot write " + verdict.files.actual + " and " + verdict.files.diff;
            verdict.files.actual.clear();
            verdict.files.diff.clear();
        }
    }
    if (!m_options.reportFolder.empty()) verdict.shown = Show(path, picture, comparison.diff);
    return verdict;
}

ScreenshotFiles BaselineCheck::Show(const std::string& baseline, const QImage& actual, const QImage& diff) {
    char number[16];
    // Each call takes the next number, "001-", "002-" and so on, so two checks of baselines with
    // the same file name keep separate copies in the report.
    std::snprintf(number, sizeof number, "%03d-", ++m_shown);
    const std::string stem =
        std::string(kRunReportPictures) + "/" + number + Stem(fs::path(baseline).filename().string());
    const fs::path folder(m_options.reportFolder);
    ScreenshotFiles shown;
    std::error_code ignored;
    fs::create_directories(folder / kRunReportPictures, ignored);
    // Each field is set only for a file that was actually copied or saved; the others stay empty.
    if (fs::copy_file(baseline, folder / (stem + ".png"), fs::copy_options::overwrite_existing, ignored))
        shown.baseline = stem + ".png";
    if (Save(actual, (folder / (stem + ".actual.png")).string())) shown.actual = stem + ".actual.png";
    // A check that wrote a missing baseline passes a null diff, so no diff copy is made for it.
    if (!diff.isNull() && Save(diff, (folder / (stem + ".diff.png")).string())) shown.diff = stem + ".diff.png";
    return shown;
}

}  // namespace sim
