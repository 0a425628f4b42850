#pragma once
// OnlineWarning: the small borderless window that tells the user the PLC link has failed and shows the
// serial settings in use. This is its window-free state; the Qt window only draws it.

#include <string>
#include <vector>

#include "simulator/online/driver_binding.h"

namespace sim {

class OnlineWarningModel {
  public:
    static constexpr const char* kBitmapPath = "bitmap/onlineworring.bmp";
    static constexpr const char* kUnsetField = "Static";
    static constexpr int kShownWidth = 338;
    static constexpr int kShownHeight = 150;

    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Created hidden at the top-left corner with the bitmap's size (0 x 0 until the window knows it).
    void Create(int bitmapWidth, int bitmapHeight);
    // Shown with the settings, placed by the width of the screen's work area (the window stays where it
    // was on a screen between 1025 and 1279 pixels wide).
    void ShowLinkFailure(const PortSettings& settings, int screenWidth);
    // Hidden when the link is back; the write it named is history then.
    void HideLinkFailure() {
        m_shown = false;
        m_notSent.clear();
    }
    // The latest write the exchange dropped unsent ("write 0x 5 at station 1 = 1 not sent: the link is
    // down"), shown under the settings until the link is back.
    void WriteNotSent(std::string text) { m_notSent = std::move(text); }
    const std::string& NotSent() const { return m_notSent; }
    // The stations of a multi-drop line that do not answer; the others go on, so the window names
    // these: "station 2 does not answer", "stations 2, 5 do not answer" (empty when all answer).
    void StationsDown(std::vector<int> stations) { m_stationsDown = std::move(stations); }
    std::string StationsDownText() const;

    bool Created() const { return m_created; }
    bool Shown() const { return m_shown; }
    const Place& Placement() const { return m_place; }
    const std::string& Baud() const { return m_baud; }
    const std::string& Parity() const { return m_parity; }
    const std::string& DataBits() const { return m_dataBits; }
    const std::string& StopBits() const { return m_stopBits; }

  private:
    bool m_created = false;
    bool m_shown = false;
    Place m_place;
    std::string m_notSent;
    std::vector<int> m_stationsDown;
    std::string m_baud = kUnsetField, m_parity = kUnsetField, m_dataBits = kUnsetField,
                m_stopBits = kUnsetField;
};

}  // namespace sim
