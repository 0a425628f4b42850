#include "engine/pnl/pnl_reader.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/pnl/codepage.h"
#include "engine/pnl/pnl_index.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kMaxNesting = 64;          // groups inside groups; deeper files are refused
constexpr long kMaxSparseLine = 100000;  // highest line number of a sparse configuration map
constexpr double kMaxCoordinate = 1e7;   // beyond this a coordinate is a typo, not a drawing

struct ReadError {
    std::string place, reason;
};

[[noreturn]] void Fail(const std::string& place, const std::string& reason) {
    throw ReadError{place, reason};
}

std::string Place(const std::string& parent, const std::string& key) {
    return parent + "/" + key;
}

double Number(const json& value, const std::string& place) {
    if (!value.is_number()) Fail(place, "expected a number");
    double number = value.get<double>();
    if (!(number >= -kMaxCoordinate && number <= kMaxCoordinate)) Fail(place, "number out of range");
    return number;
}

int Integer(const json& value, const std::string& place) {
    if (!value.is_number()) Fail(place, "expected a number");
    if (value.is_number_integer()) {
        auto wide = value.get<long long>();
        if (wide < INT32_MIN || wide > UINT32_MAX) Fail(place, "integer out of range");
        return static_cast<int>(static_cast<uint32_t>(wide));  // colours up to 0xFFFFFFFF keep their bits
    }
    double number = value.get<double>();
    if (!(number >= INT32_MIN && number <= INT32_MAX)) Fail(place, "integer out of range");
    return static_cast<int>(number);
}

bool Boolean(const json& value, const std::string& place) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<long long>() != 0;
    Fail(place, "expected true or false");
}

std::string Text(const json& value, const std::string& place) {
    if (!value.is_string()) Fail(place, "expected a string");
    return Utf8ToCodePage(value.get_ref<const std::string&>());
}

// TEXT: a string, a list of lines or a sparse map from line number to line; lines joined by CR LF.
std::string MultiLineText(const json& value, const std::string& place) {
    if (value.is_string()) return Text(value, place);
    std::vector<std::string> lines;
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            lines.push_back(Text(value[i], Place(place, std::to_string(i))));
    } else if (value.is_object()) {
        for (const auto& [key, line] : value.items()) {
            char* end = nullptr;
            long number = std::strtol(key.c_str(), &end, 10);
            if (key.empty() || *end != '\0' || number < 0 || number > kMaxSparseLine)
                Fail(Place(place, key), "line number must be 0 to " + std::to_string(kMaxSparseLine));
            if (lines.size() <= static_cast<size_t>(number)) lines.resize(static_cast<size_t>(number) + 1);
            lines[static_cast<size_t>(number)] = Text(line, Place(place, key));
        }
    } else {
        Fail(place, "expected a string, a list of lines or a map of lines");
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += "\r\n";
        joined += lines[i];
    }
    return joined;
}

// The text of a configuration written as one JSON string of plain ASCII characters and the usual
// escapes, decoded without building a JSON value (most configurations are); nullopt for anything else,
// which the JSON library reads.
std::optional<std::string> PlainStringText(std::string_view raw) {
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::nullopt;
    std::string text;
    text.reserve(raw.size());
    const auto plain = [](char c) {
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
    };
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        size_t run = i;
        while (run + 1 < raw.size() && plain(raw[run])) ++run;
        text.append(raw.substr(i, run - i));
        i = run;
        if (i + 1 >= raw.size()) break;
        if (raw[i] != '\\' || ++i + 1 >= raw.size()) return std::nullopt;  // a bare quote, or the closing one escaped
        switch (raw[i]) {
            case 'r': text.push_back('\r'); break;
            case 'n': text.push_back('\n'); break;
            case 't': text.push_back('\t'); break;
            case 'b': text.push_back('\b'); break;
            case 'f': text.push_back('\f'); break;
            case '"':
            case '\\':
            case '/': text.push_back(raw[i]); break;
            default: return std::nullopt;  // \u and anything unknown
        }
    }
    return text;
}

bool KnownKind(const std::string& kind) {
    for (const char* known : {"group", "rect", "ellipse", "text", "line", "image"})
        if (kind == known) return true;
    return false;
}

// A value of an unknown key, kept as a property of the object.
Variant ExtraValue(const json& value, const std::string& place) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return Integer(value, place);
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return Utf8ToCodePage(value.get_ref<const std::string&>());
    return value.dump();
}

std::vector<PointD> Points(const json& value, const std::string& place) {
    if (!value.is_array()) Fail(place, "expected a list of [x, y] points");
    std::vector<PointD> points;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string at = Place(place, std::to_string(i));
        const json& pair = value[i];
        if (!pair.is_array() || pair.size() != 2) Fail(at, "expected [x, y]");
        points.push_back({Number(pair[0], Place(at, "0")), Number(pair[1], Place(at, "1"))});
    }
    return points;
}

std::unique_ptr<DrawObject> ReadObject(const json& value, const std::string& place, int depth);

void ReadChildren(DrawObject& parent, const json& value, const std::string& place, int depth) {
    if (!value.is_array()) Fail(place, "expected a list of objects");
    if (depth >= kMaxNesting) Fail(place, "groups nested too deeply");
    for (size_t i = 0; i < value.size(); ++i)
        parent.AddChild(ReadObject(value[i], Place(place, std::to_string(i)), depth + 1));
}

// Object keys that map onto fixed members; every other key is a style property.
void ReadObjectKey(DrawObject& object, const std::string& key, const json& value, const std::string& at,
                   int depth) {
    if (key == "kind") return;
    if (key == "name") return object.SetName(Text(value, at));
    if (key == "type") return object.SetTypeCode(Integer(value, at));
    if (key == "config") return object.SetConfigText(MultiLineText(value, at));
    if (key == "extra") return object.SetExtraText(MultiLineText(value, at));
    if (key == "left") return object.SetLeft(Number(value, at));
    if (key == "top") return object.SetTop(Number(value, at));
    if (key == "width" || key == "height") {
        double size = Number(value, at);
        if (size < 0) Fail(at, "negative size");
        return key == "width" ? object.SetWidth(size) : object.SetHeight(size);
    }
    if (key == "visible") return object.SetVisible(Boolean(value, at));
    if (key == "points") return object.SetPoints(Points(value, at));
    if (key == "children") return ReadChildren(object, value, at, depth);
    if (key == "text" || key == "file") return object.PutStyle(key, Text(value, at));
    if (key == "multiline") return object.PutStyle(key, Boolean(value, at));
    if (key == "lineWidth") {
        double width = Number(value, at);
        if (width < 0) Fail(at, "negative line width");
        return object.PutStyle(key, value.is_number_integer() ? Variant(Integer(value, at)) : Variant(width));
    }
    if (object.Style(key)) return object.PutStyle(key, Integer(value, at));  // colours, styles, sizes
    object.PutStyle(key, ExtraValue(value, at));
}

std::unique_ptr<DrawObject> ReadObject(const json& value, const std::string& place, int depth) {
    if (!value.is_object()) Fail(place, "expected an object");
    std::string kind = "rect";
    if (auto it = value.find("kind"); it != value.end()) {
        if (!it->is_string()) Fail(Place(place, "kind"), "expected a string");
        kind = it->get<std::string>();
        if (!KnownKind(kind)) Fail(Place(place, "kind"), "unknown kind \"" + kind + "\"");
    }
    auto object = std::make_unique<DrawObject>(kind);
    // Geometry first, so that children (absolute coordinates) are not moved by their group's left/top.
    for (const char* key : {"left", "top"})
        if (auto it = value.find(key); it != value.end())
            ReadObjectKey(*object, key, *it, Place(place, key), depth);
    for (const auto& [key, item] : value.items())
        if (key != "left" && key != "top") ReadObjectKey(*object, key, item, Place(place, key), depth);
    // A line drawn through points takes its bounds from them.
    if (kind == "line" && !object->Points().empty()) object->UpdateShape();
    return object;
}

// A field of the page itself; false for a key that is not one (objects, unknown keys).
bool ReadPageField(Page& page, const std::string& key, const json& item, const std::string& at) {
    if (key == "width" || key == "height") {
        double size = Number(item, at);
        if (size < 0) Fail(at, "negative size");
        page.SetSize(key == "width" ? size : page.Width(), key == "height" ? size : page.Height());
    } else if (key == "config") {
        page.SetConfigText(MultiLineText(item, at));
    } else if (key == "extra") {
        page.SetExtraText(MultiLineText(item, at));
    } else if (key == "backColor") {
        page.SetBackColor(Integer(item, at));
    } else {
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<DrawObject>> ReadPageObjects(const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "expected a page object");
    std::vector<std::unique_ptr<DrawObject>> objects;
    auto item = value.find("objects");
    if (item == value.end()) return objects;
    const std::string at = Place(place, "objects");
    if (!item->is_array()) Fail(at, "expected a list of objects");
    for (size_t i = 0; i < item->size(); ++i) objects.push_back(ReadObject((*item)[i], Place(at, std::to_string(i)), 0));
    return objects;
}

void ReadPage(Drawing& drawing, const json& value, const std::string& place) {
    if (!value.is_object()) Fail(place, "expected a page object");
    Page& page = *drawing.AddPage();
    for (const auto& [key, item] : value.items()) ReadPageField(page, key, item, Place(place, key));
    page.AdoptObjects(ReadPageObjects(value, place));
}

// The line and column of byte `byte` of a stretch of the file that begins at `range`.
std::string PlaceInFile(std::string_view text, size_t byte, const FileRange& range) {
    size_t line = range.line, column = range.column;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The line and column of byte `byte` of a whole file.
std::string LineAndColumn(std::string_view text, size_t byte) {
    return PlaceInFile(text, byte, FileRange{});
}

}  // namespace

std::unique_ptr<Drawing> ReadDrawingText(std::string_view text, const std::string& source,
                                         std::string& error) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The library's message reads "[json.exception...] parse error at line L, column C: REASON".
        std::string reason = e.what();
        auto at = reason.find("line ");
        auto colon = at == std::string::npos ? at : reason.find(": ", at);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        error = source + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason;
        return nullptr;
    } catch (const json::exception& e) {
        // Well-formed JSON the library cannot hold, such as a number beyond the range of a double.
        error = source + ": " + e.what();
        return nullptr;
    }
    auto drawing = std::make_unique<Drawing>();
    try {
        if (!document.is_object()) Fail("/", "expected an object with \"pages\"");
        auto pages = document.find("pages");
        if (pages == document.end()) Fail("/", "no \"pages\"");
        if (!pages->is_array()) Fail("/pages", "expected a list of pages");
        for (size_t i = 0; i < pages->size(); ++i)
            ReadPage(*drawing, (*pages)[i], "/pages/" + std::to_string(i));
    } catch (const ReadError& e) {
        error = source + ": " + e.place + ": " + e.reason;
        return nullptr;
    }
    return drawing;
}

namespace {

// The file as it was when it was indexed: a page read later from a file that changed would read the
// wrong bytes.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code failed;
    FileStamp stamp{std::filesystem::file_size(path, failed), {}};
    if (failed) return std::nullopt;
    stamp.written = std::filesystem::last_write_time(path, failed);
    if (failed) return std::nullopt;
    return stamp;
}

// A reason of the JSON library, without its "[json.exception...] parse error at line L, column C: ".
std::string ParseReason(const std::string& what) {
    auto at = what.find("line ");
    auto colon = at == std::string::npos ? at : what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The objects of the pages read so far, as read, shared by a file and the drawings reopened from it.
// Drawings reopened from one file may be read on different threads (each panel's keyboards).
struct KeptPages {
    std::mutex lock;
    std::map<int, std::vector<std::unique_ptr<DrawObject>>> pages;
};

std::vector<std::unique_ptr<DrawObject>> Copies(const std::vector<std::unique_ptr<DrawObject>>& objects) {
    std::vector<std::unique_ptr<DrawObject>> copies;
    copies.reserve(objects.size());
    for (const auto& object : objects) copies.push_back(object->Clone());
    return copies;
}

class IndexedFile : public PagedFile {
  public:
    IndexedFile(std::string path, std::shared_ptr<const PageIndex> index, FileStamp stamp,
                std::shared_ptr<KeptPages> kept = nullptr)
        : m_path(std::move(path)), m_index(std::move(index)), m_stamp(stamp), m_kept(std::move(kept)) {}

    bool ReadObjects(int index, Page& page, std::string& error) override {
        if (m_kept) {
            std::lock_guard<std::mutex> guard(m_kept->lock);
            if (auto it = m_kept->pages.find(index); it != m_kept->pages.end()) {
                page.AdoptObjects(Copies(it->second));
                return true;
            }
        }
        json value;
        if (!ReadValue(m_index->pages[static_cast<size_t>(index)].range, value, error)) return false;
        const std::string place = "/pages/" + std::to_string(index);
        std::vector<std::unique_ptr<DrawObject>> objects;
        try {
            objects = ReadPageObjects(value, place);
        } catch (const ReadError& e) {
            error = m_path + ": " + e.place + ": " + e.reason;
            return false;
        }
        if (m_kept) {
            std::lock_guard<std::mutex> guard(m_kept->lock);
            m_kept->pages[index] = Copies(objects);
        }
        page.AdoptObjects(std::move(objects));
        return true;
    }

    void KeepReadPages() override {
        if (!m_kept) m_kept = std::make_shared<KeptPages>();
    }

    bool Changed() const override { return StampOf(m_path) != std::optional<FileStamp>(m_stamp); }

    // The start asks for the texts of every object of every unread page: the page's bytes are read at
    // once (the file's stamp checked once a page) and each text is cut from them, rather than a stat, a
    // seek and a read for each object.
    std::string OutlineConfigText(int index, int object) override {
        const IndexedPage& page = m_index->pages[static_cast<size_t>(index)];
        const FileRange& range = page.objects[static_cast<size_t>(object)].config;
        if (range.Empty() || range.begin < page.range.begin || range.end > page.range.end) return {};
        if (m_outlinePage != index && !ReadOutlinePage(index)) return {};
        const std::string_view raw = std::string_view(m_outlineBytes)
                                         .substr(range.begin - page.range.begin, range.end - range.begin);
        if (std::optional<std::string> plain = PlainStringText(raw)) return *std::move(plain);
        try {
            return MultiLineText(json::parse(raw), "");
        } catch (const json::exception&) {
            return {};
        } catch (const ReadError&) {  // valid JSON but not a text (a number, say)
            return {};
        }
    }

    void PageRead(int index, Page& page) override {
        if (onPageRead) onPageRead(index, page);
    }

    void PageFailed(int, const std::string& error) override {
        if (onPageError)
            onPageError(error);
        else
            std::fprintf(stderr, "%s\n", error.c_str());
    }

    std::unique_ptr<Page> ReadCopy(int index, std::string& error) override {
        auto page = std::make_unique<Page>();
        try {
            ReadFields(*page, index);
        } catch (const ReadError& e) {
            error = m_path + ": " + e.place + ": " + e.reason;
            return nullptr;
        }
        if (!ReadObjects(index, *page, error)) return nullptr;
        return page;
    }

    std::unique_ptr<Drawing> Reopen() override {
        std::string ignored;
        return PagesOf(m_path, m_index, m_stamp, ignored, m_kept);
    }

    // The drawing of the indexed file: every page with its own fields and the outline of its objects,
    // none read. Nullptr with `error` when a page's field is malformed.
    static std::unique_ptr<Drawing> PagesOf(const std::string& path, std::shared_ptr<const PageIndex> index,
                                            FileStamp stamp, std::string& error,
                                            std::shared_ptr<KeptPages> kept = nullptr) {
        auto drawing = std::make_unique<Drawing>();
        auto file = std::make_unique<IndexedFile>(path, index, stamp, std::move(kept));
        try {
            for (size_t i = 0; i < index->pages.size(); ++i) {
                Page& page = *drawing->AddPage();
                file->ReadFields(page, static_cast<int>(i));
                std::vector<int> outline;
                outline.reserve(index->pages[i].objects.size());
                for (const IndexedObject& object : index->pages[i].objects) outline.push_back(TypeCodeOf(object));
                page.SetSource(file.get(), static_cast<int>(i), std::move(outline));
            }
        } catch (const ReadError& e) {
            error = path + ": " + e.place + ": " + e.reason;
            return nullptr;
        }
        drawing->SetFile(std::move(file));
        drawing->SetFolder(std::filesystem::path(path).parent_path().string());
        return drawing;
    }

  private:
    // The type code the index found, or 0 when it is not a plain integer (reading the page reports it).
    static int TypeCodeOf(const IndexedObject& object) {
        if (object.typeCode.empty()) return 0;
        try {
            return Integer(json::parse(object.typeCode), "");
        } catch (...) {
            return 0;
        }
    }

    void ReadFields(Page& page, int index) const {
        const std::string place = "/pages/" + std::to_string(index);
        for (const auto& [key, raw] : m_index->pages[static_cast<size_t>(index)].fields) {
            const std::string at = Place(place, key);
            json value;
            try {
                value = json::parse(raw);
            } catch (const json::exception& e) {
                Fail(at, ParseReason(e.what()));
            }
            ReadPageField(page, key, value, at);
        }
    }

    // Reads the bytes of page `index` into m_outlineBytes, when the file is as it was indexed.
    bool ReadOutlinePage(int index) {
        m_outlinePage = -1;
        const FileRange& range = m_index->pages[static_cast<size_t>(index)].range;
        if (StampOf(m_path) != std::optional<FileStamp>(m_stamp) || !ReadBytes(range, m_outlineBytes)) return false;
        m_outlinePage = index;
        return true;
    }

    bool ReadBytes(const FileRange& range, std::string& text) {
        if (!m_file.is_open()) m_file.open(m_path, std::ios::binary);
        text.assign(range.end - range.begin, '\0');
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(range.begin));
        return static_cast<bool>(m_file.read(text.data(), static_cast<std::streamsize>(text.size())));
    }

    // Reads the JSON value in `range` of the file; false with `error` when the file changed since it was
    // indexed, cannot be read, or the value is malformed (its line and column in the file).
    bool ReadValue(const FileRange& range, json& value, std::string& error) {
        if (StampOf(m_path) != std::optional<FileStamp>(m_stamp)) {
            error = m_path + ": the file changed or vanished since it was opened";
            return false;
        }
        std::string text;
        if (!ReadBytes(range, text)) {
            error = m_path + ": cannot read the file";
            return false;
        }
        try {
            value = json::parse(text);
        } catch (const json::parse_error& e) {
            error = m_path + ": " + PlaceInFile(text, e.byte > 0 ? e.byte - 1 : 0, range) + ": " +
                    ParseReason(e.what());
            return false;
        } catch (const json::exception& e) {
            error = m_path + ": " + PlaceInFile(text, 0, range) + ": " + e.what();
            return false;
        }
        return true;
    }

    std::string m_path;
    std::shared_ptr<const PageIndex> m_index;
    FileStamp m_stamp;
    std::shared_ptr<KeptPages> m_kept;  // null unless KeepReadPages was called
    std::ifstream m_file;
    int m_outlinePage = -1;      // the page whose bytes m_outlineBytes holds
    std::string m_outlineBytes;  // for OutlineConfigText
};

}  // namespace

std::unique_ptr<Drawing> OpenDrawingFile(const std::string& path, std::string& error) {
    const std::optional<FileStamp> stamp = StampOf(path);
    auto index = std::make_shared<PageIndex>();
    if (!IndexDrawingFile(path, *index, error)) return nullptr;
    if (!stamp) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    return IndexedFile::PagesOf(path, std::move(index), *stamp, error);
}

std::unique_ptr<Drawing> ReadDrawingFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    std::ostringstream content;
    content << file.rdbuf();
    auto drawing = ReadDrawingText(content.str(), path, error);
    if (drawing) drawing->SetFolder(std::filesystem::path(path).parent_path().string());
    return drawing;
}

}  // namespace engine
