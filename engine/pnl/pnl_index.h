#pragma once
// The index of a drawing file, made by one pass over it that keeps nothing but the index: where each
// page lies in the file, the raw values of the page's own fields (size, colour, texts), and for each of
// its top-level objects the type code and where its configuration text lies. A drawing opened page by
// page builds its pages' fields from the index at once and reads a page's objects when they are first
// asked for (see OpenDrawingFile in pnl_reader.h).
//
// The pass checks the file's structure (brackets, strings, the "pages" list); what the values mean is
// checked when they are read, with the same places and reasons as the whole-file reader.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A stretch of the file: bytes [begin, end) and the line and column where it begins.
struct FileRange {
    std::uint64_t begin = 0, end = 0;
    std::uint32_t line = 1, column = 1;
    bool Empty() const { return end <= begin; }
};

struct IndexedObject {
    std::string typeCode;  // the raw value of "type"; empty when the object has none
    FileRange config;      // the value of "config"; empty when the object has none
};

struct IndexedPage {
    FileRange range;  // the page's object, braces included
    // The page's own fields as written ("width", "height", "backColor", "config", "extra"), in order.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<IndexedObject> objects;  // the top-level objects, in order
};

struct PageIndex {
    std::vector<IndexedPage> pages;
};

// Indexes the drawing file at `path`. False with `error` ("FILE: line L, column C: REASON" or
// "FILE: /PLACE: REASON") when the file cannot be read or is not a drawing.
bool IndexDrawingFile(const std::string& path, PageIndex& index, std::string& error);

}  // namespace engine
