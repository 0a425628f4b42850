// The script commands that check what the panel looks like: expect-screenshot against a baseline
// picture, and mask, which leaves a region (a clock, an animation) out of every later check.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "simulator/hosts/headless/script_runner.h"
#include "simulator/hosts/headless/script_words.h"

namespace sim {

using script_words::ParseInt;

bool ScriptRunner::ExpectScreenshot(const ScriptLine& line) {
    ScreenshotRequest request;
    const std::string& file = line.words[1];
    if (!file.ends_with(".png") || file.size() == 4) return Bad(line, "the baseline \"" + file + "\" is no .png file");
    if (line.words.size() > 2 && (!ParseInt(line.words[2], request.maxPixels) || request.maxPixels < 0))
        return Bad(line, "bad pixel count \"" + line.words[2] + "\"");
    if (!m_screenshotCheck) return Bad(line, "screenshots are not available in this run");
    // A baseline lies beside its script, so a project's scripts and pictures move together.
    request.baseline = (std::filesystem::path(m_name).parent_path() / file).lexically_normal().string();
    request.masks = m_masks;
    const ScreenshotVerdict verdict = m_screenshotCheck(request);
    if (verdict.bad) return Bad(line, verdict.detail);
    if (!verdict.note.empty()) m_out << m_name << ":" << line.number << ": " << verdict.note << "\n";
    Expect(verdict.held, line, verdict.detail);
    m_outcomes.back().pictures = verdict.files;
    m_outcomes.back().shown = verdict.shown;
    return true;
}

bool ScriptRunner::Mask(const ScriptLine& line) {
    long long value[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!ParseInt(line.words[static_cast<size_t>(i) + 1], value[i])) return Usage(line);
    if (value[2] <= 0 || value[3] <= 0) return Bad(line, "a mask is at least one pixel wide and high");
    auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1'000'000, 1'000'000)); };
    m_masks.push_back({clamp(value[0]), clamp(value[1]), clamp(value[2]), clamp(value[3])});
    return true;
}

}  // namespace sim
