#include "engine/pnl/pnl_index.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

// What a container is to the index: the document, the "pages" list, a page, a page's "objects" list, a
// top-level object, or anything else (nested deeper, or of no interest).
enum class Role { Root, Pages, Page, Objects, Part, Other };

struct Frame {
    bool object;  // an object ({}); else a list ([])
    Role role;
    bool expectKey = true;  // objects: the next string is a key
    std::string key;        // objects: the key whose value comes next
};

// Where the value being read goes: a page field (its raw text), an object's type (its raw text) or an
// object's configuration (its range only).
enum class Capture { None, PageField, PartType, PartConfig };

struct ScanError {
    std::string reason;
};

// A reason that names a place in the drawing rather than a line of the text.
struct PlaceError {
    std::string reason;
};

class Scanner {
  public:
    explicit Scanner(PageIndex& index) : m_index(index) {}

    void Feed(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Most of a drawing is the inside of strings (the configuration texts) and the indentation
            // between values: both are passed over in runs, without a step for each character.
            if (m_inString && !m_escape && !m_inKey && !Capturing())
                i = SkipStringRun(data, i, size);
            else if (!m_inString && !m_bare && !Capturing())
                i = SkipBlanks(data, i, size);
            if (i == size) break;
            Step(data[i]);
            Advance(data[i]);
        }
    }

    void Finish() {
        if (m_bare) EndScalar();
        if (m_inString || !m_stack.empty()) Fail("the file ends inside the drawing");
        if (!m_started) Fail("the file holds no drawing");
        if (!m_sawPages) throw PlaceError{"/: no \"pages\""};
    }

    std::uint32_t Line() const { return m_line; }
    std::uint32_t Column() const { return m_column; }

  private:
    enum Kind { kScalar, kObject, kList };

    [[noreturn]] void Fail(std::string reason) { throw ScanError{std::move(reason)}; }

    bool Capturing() const { return m_capture == Capture::PageField || m_capture == Capture::PartType; }

    // From `i`, past the plain characters of a string and its escapes that do not escape a line break;
    // returns where the quote, line break or an escape split by the buffer's end is (or `size`).
    std::size_t SkipStringRun(const char* data, std::size_t i, std::size_t size) {
        std::size_t end = i;
        while (end < size && data[end] != '"' && data[end] != '\n') {
            if (data[end] == '\\') {
                if (end + 1 >= size || data[end + 1] == '\n') break;
                ++end;
            }
            ++end;
        }
        m_offset += end - i;
        m_column += static_cast<std::uint32_t>(end - i);
        return end;
    }

    // From `i`, past the blanks between values; returns the first other character's place (or `size`).
    std::size_t SkipBlanks(const char* data, std::size_t i, std::size_t size) {
        for (; i < size; ++i) {
            const char c = data[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            Advance(c);
        }
        return i;
    }

    void Advance(char c) {
        ++m_offset;
        if (c == '\n')
            ++m_line, m_column = 1;
        else
            ++m_column;
    }

    void Step(char c) {
        if (Capturing()) m_captured.push_back(c);
        if (m_inString) {
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                EndString();
            else if (m_inKey && m_key.size() < 64)
                m_key.push_back(c);
            return;
        }
        if (m_bare) {
            if (c != ',' && c != ']' && c != '}' && c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
            if (Capturing()) m_captured.pop_back();  // the character after the number is not part of it
            EndScalar();
            if (Capturing()) m_captured.push_back(c);
        }
        switch (c) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
                if (Capturing()) m_captured.pop_back();
                return;
            case '{':
            case '[':
                return Open(c == '{' ? kObject : kList, c);
            case '}':
            case ']':
                return Close(c == '}');
            case ',':
                if (m_stack.empty()) Fail("unexpected ','");
                if (m_stack.back().object) m_stack.back().expectKey = true;
                return;
            case ':':
                if (m_stack.empty() || !m_stack.back().object || m_stack.back().expectKey)
                    Fail("unexpected ':'");
                return;
            case '"':
                if (!m_stack.empty() && m_stack.back().object && m_stack.back().expectKey) {
                    m_inString = m_inKey = true;
                    m_key.clear();
                    return;
                }
                BeginValue(kScalar, c);
                m_inString = true;
                return;
            default:
                BeginValue(kScalar, c);
                m_bare = true;
                return;
        }
    }

    void EndString() {
        m_inString = false;
        if (m_inKey) {
            m_inKey = false;
            m_stack.back().key = m_key;
            m_stack.back().expectKey = false;
            return;
        }
        EndScalar();
    }

    void StartCapture(Capture capture, char first) {
        m_capture = capture;
        m_captured.assign(1, first);
        m_valueDepth = m_stack.size();
    }

    // A value starts: its role and what is captured of it follow from the container and key it is in.
    Role BeginValue(Kind kind, char first) {
        if (m_stack.empty()) {
            if (m_started) Fail("text after the end of the drawing");
            m_started = true;
            if (kind != kObject) throw PlaceError{"/: expected an object with \"pages\""};
            return Role::Root;
        }
        Frame& parent = m_stack.back();
        if (parent.object && parent.expectKey) Fail("expected a key");
        switch (parent.role) {
            case Role::Root:
                if (parent.key != "pages") return Role::Other;
                if (kind != kList) throw PlaceError{"/pages: expected a list of pages"};
                m_sawPages = true;
                m_index.pages.clear();  // a second "pages" replaces the first, as in the whole-file reader
                return Role::Pages;
            case Role::Pages:
                if (kind != kObject)
                    throw PlaceError{"/pages/" + std::to_string(m_index.pages.size()) + ": expected a page object"};
                m_index.pages.emplace_back();
                m_index.pages.back().range = {m_offset, 0, m_line, m_column};
                return Role::Page;
            case Role::Page:
                if (parent.key == "objects") return kind == kList ? Role::Objects : Role::Other;
                if (parent.key == "width" || parent.key == "height" || parent.key == "backColor" ||
                    parent.key == "config" || parent.key == "extra")
                    StartCapture(Capture::PageField, first);
                return Role::Other;
            case Role::Objects:
                m_index.pages.back().objects.emplace_back();
                return kind == kObject ? Role::Part : Role::Other;
            case Role::Part:
                if (parent.key == "type") {
                    StartCapture(Capture::PartType, first);
                } else if (parent.key == "config") {
                    StartCapture(Capture::PartConfig, first);
                    m_index.pages.back().objects.back().config = {m_offset, 0, m_line, m_column};
                }
                return Role::Other;
            default:
                return Role::Other;
        }
    }

    void Open(Kind kind, char c) {
        const Role role = BeginValue(kind, c);
        m_stack.push_back({kind == kObject, role, true, {}});
    }

    void Close(bool object) {
        if (m_stack.empty() || m_stack.back().object != object)
            Fail(std::string("unexpected '") + (object ? '}' : ']') + "'");
        const Role role = m_stack.back().role;
        m_stack.pop_back();
        if (role == Role::Page) m_index.pages.back().range.end = m_offset + 1;
        if (m_capture != Capture::None && m_stack.size() == m_valueDepth) EndValue(m_offset + 1);
    }

    void EndScalar() {
        const bool quoted = !m_bare;
        m_bare = false;
        if (m_capture != Capture::None && m_stack.size() == m_valueDepth) EndValue(m_offset + (quoted ? 1 : 0));
    }

    // The captured value has ended at `end`.
    void EndValue(std::uint64_t end) {
        switch (m_capture) {
            case Capture::PageField:
                m_index.pages.back().fields.emplace_back(m_stack.back().key, std::move(m_captured));
                break;
            case Capture::PartType:
                m_index.pages.back().objects.back().typeCode = std::move(m_captured);
                break;
            case Capture::PartConfig:
                m_index.pages.back().objects.back().config.end = end;
                break;
            case Capture::None:
                break;
        }
        m_capture = Capture::None;
        m_captured.clear();
        m_valueDepth = static_cast<std::size_t>(-1);
    }

    PageIndex& m_index;
    std::vector<Frame> m_stack;
    bool m_inString = false, m_inKey = false, m_escape = false, m_bare = false;
    bool m_started = false, m_sawPages = false;
    std::string m_key;
    Capture m_capture = Capture::None;
    std::string m_captured;
    std::size_t m_valueDepth = static_cast<std::size_t>(-1);
    std::uint64_t m_offset = 0;
    std::uint32_t m_line = 1, m_column = 1;
};

}  // namespace

bool IndexDrawingFile(const std::string& path, PageIndex& index, std::string& error) {
    index = {};
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = path + ": cannot open the file";
        return false;
    }
    Scanner scanner(index);
    try {
        // 64 KB a read: a small drawing (the keyboard drawing, opened with each keyboard) does not pay for
        // zeroing a large buffer, and a large one reads as fast.
        std::vector<char> buffer(64 << 10);
        while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get()))
            scanner.Feed(buffer.data(), got);
        if (std::ferror(file.get())) {
            error = path + ": cannot read the file";
            return false;
        }
        scanner.Finish();
    } catch (const ScanError& e) {
        error = path + ": line " + std::to_string(scanner.Line()) + ", column " + std::to_string(scanner.Column()) +
                ": " + e.reason;
        return false;
    } catch (const PlaceError& e) {
        error = path + ": " + e.reason;
        return false;
    }
    return true;
}

}  // namespace engine
