#pragma once
// What runs of a project exercised: every screen of the drawing with how long it was shown, every
// part of every screen with how often it was touched and redrawn, and every register the parts read
// or wrote. One CoverageData gathers several runs (each headless script starts a fresh panel); a
// CoverageRecorder attached to a running panel adds what that panel does.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/memory/register_activity.h"
#include "simulator/panel/panel_activity.h"

namespace sim {

class Host;
class Panel;
class PanelMemory;

struct CoveragePart {
    int index = 0;  // in the page's object order
    std::string name;
    int type = 0;
    bool operating = false;  // a touch operates it
    double left = 0, top = 0, width = 0, height = 0;
    std::int64_t touched = 0, refreshed = 0;
};

struct CoverageScreen {
    int number = 0;  // the page
    std::string name;
    bool shown = false;
    std::int64_t shownMs = 0;
    std::vector<CoveragePart> parts;
};

struct CoverageRegister {
    int link = 0;
    std::int64_t read = 0, written = 0;
    int lastFormat = 0;  // the data format of the last write
};

struct CoverageData {
    std::string project;
    std::vector<CoverageScreen> screens;
    // By area, index and station; the station is -1 for a plain cell, and the station of the value for
    // a cell several stations share (each station's value is a row of its own).
    std::map<std::tuple<Area, std::int32_t, std::int32_t>, CoverageRegister> registers;

    // The report as JSON, texts in UTF-8.
    std::string Json() const;
};

class CoverageRecorder : public PanelActivity, public RegisterActivity {
  public:
    // Attaches to a started panel; the first panel also lists the screens and parts in `data`.
    CoverageRecorder(Panel& panel, CoverageData& data);
    // Detaches, counting the time the shown screens have been shown until now.
    ~CoverageRecorder() override;
    CoverageRecorder(const CoverageRecorder&) = delete;
    CoverageRecorder& operator=(const CoverageRecorder&) = delete;

    void ScreenShown(int page, bool popup) override;
    void PartRefreshed(int page, int object) override;
    void PartTouched(int page, int object) override;
    void RegisterRead(int link, Area area, std::int32_t index) override;
    void RegisterWritten(Area area, std::int32_t index, int format) override;

    // The pages this panel showed while attached, in the main window or the popup.
    const std::set<int>& ShownPages() const { return m_shownPages; }

  private:
    CoveragePart* Part(int page, int object);
    std::tuple<Area, std::int32_t, std::int32_t> Key(Area area, std::int32_t index) const;
    // Ends the shown interval of the main window (or the popup) and starts one on `page` (-1: none).
    void Switch(int& shown, std::int64_t& since, int page);

    Panel& m_panel;
    Host& m_host;          // the clock the shown times are measured on
    PanelMemory& m_memory;  // the station a shared cell's value is of
    CoverageData& m_data;
    int m_mainPage = -1, m_popupPage = -1;
    std::int64_t m_mainSince = 0, m_popupSince = 0;
    std::set<int> m_shownPages;
};

}  // namespace sim
