#pragma once
// The configuration lines of one part. A part's ConfigText is split at CR LF into the fixed number of
// lines its type has; the main window holds the lines of one part at a time, together with the part
// they belong to (the "current part"), and every part action starts by loading them.
//
// The lines of a part object are parsed once, when they are first asked for (its page has just been
// read), and kept with the object until its ConfigText changes: every number and line is ready, and
// loading a part on each refresh tick hands over the parsed lines instead of splitting the text again.
// A PartConfig is a cheap handle on parsed lines that never change; copies share them.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class DrawObject;
}

namespace sim {

class PartConfig {
  public:
    // Room for the longest line count of any type.
    static constexpr int kCapacity = 700;

    // Splits `text` into `lineCount` lines (clamped to 0..kCapacity): line i runs up to the next CR LF
    // and the scan goes on after it. A last line without CR LF is kept as a line; lines past the end of
    // the text are empty, and text past the last wanted line is not kept.
    void Load(std::string_view text, int lineCount);
    void Clear() { m_lines.reset(); }
    // The lines of `object`'s ConfigText as `lineCount` lines, parsed on the first call for the object
    // and kept with it until its ConfigText or TypeCode changes.
    static PartConfig Of(const engine::DrawObject& object, int lineCount);

    int LineCount() const;
    // Line i as written; any index outside 0..LineCount()-1 gives an empty line.
    std::string_view Line(int index) const;
    // Line i as a decimal number (see DecimalNumber) and as trimmed text (see TrimmedText).
    std::int32_t Number(int index) const;
    std::string_view Text(int index) const;

  private:
    struct Lines;
    std::shared_ptr<const Lines> m_lines;
};

// The part whose lines are loaded, as the main window keeps it.
struct PartRecord {
    engine::DrawObject* object = nullptr;
    PartConfig config;
};

}  // namespace sim
