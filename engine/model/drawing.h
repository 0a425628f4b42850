#pragma once
// A whole drawing: the pages of one project (page index = screen number) and where it came from. A
// drawing opened page by page (OpenDrawingFile) reads each page's objects when they are first asked
// for; see Page.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/page.h"

namespace engine {

// What a drawing opened page by page reads its pages from: the file and its index.
class PagedFile : public PageSource {
  public:
    // A copy of page `index` with its objects, read for a caller that looks at it once (a walk over every
    // page): nothing is kept, and the page itself stays as it was. Nullptr with `error` when it cannot be
    // read.
    virtual std::unique_ptr<Page> ReadCopy(int index, std::string& error) = 0;
    // A new drawing over the same file and index, every page unread (a popup window's own copy).
    virtual std::unique_ptr<class Drawing> Reopen() = 0;
    // From now on every page read is kept as read, and a page read again (here or in a drawing reopened
    // from here) is copied from what was kept instead of being read and parsed anew; the file is not
    // looked at again for it. For a program that starts the same drawing many times in a row (the fuzz
    // harness of operator actions); what is kept lives as long as the last drawing that shares it.
    virtual void KeepReadPages() = 0;
    // Whether the file is no longer as it was indexed (written since, or gone).
    virtual bool Changed() const = 0;

    // Told after each page is read: the program prepares the page's objects there.
    std::function<void(int index, Page& page)> onPageRead;
    // Told when a page cannot be read (the file changed, or the page is malformed); stderr when unset.
    std::function<void(const std::string& error)> onPageError;
};

class Drawing {
  public:
    Drawing();
    ~Drawing();
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    Page* PageAt(int index) const {
        return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
    }
    Page* AddPage() {
        m_pages.push_back(std::make_unique<Page>());
        return m_pages.back().get();
    }
    // The folder the drawing was read from; picture files are found relative to it.
    const std::string& Folder() const { return m_folder; }
    void SetFolder(std::string folder) { m_folder = std::move(folder); }

    // The file a drawing opened page by page reads from; nullptr for a drawing read whole or built.
    PagedFile* File() const { return m_file.get(); }
    void SetFile(std::unique_ptr<PagedFile> file) { m_file = std::move(file); }

  private:
    std::unique_ptr<PagedFile> m_file;  // declared first: the pages that read from it go before it
    std::vector<std::unique_ptr<Page>> m_pages;
    std::string m_folder;
};

// Calls `visit` with page `index` and its objects, without keeping what it reads: a page already read is
// visited itself, another through a copy read for the visit. A walk over every page of a drawing opened
// page by page so holds one page at a time. False (and `visit` not called) when the page is not there or
// cannot be read; `error` then says why.
bool VisitPage(const Drawing& drawing, int index, const std::function<void(const Page&)>& visit,
               std::string* error = nullptr);

}  // namespace engine
