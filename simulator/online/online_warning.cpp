/*
 * Holds the link-failure window's state. Create resets it to hidden, ShowLinkFailure places it by
 * screen width and copies the serial settings as text, and the window reads the accessors to draw
 * it.
 */
#include "simulator/online/online_warning.h"

namespace sim {

void OnlineWarningModel::Create(int bitmapWidth, int bitmapHeight) {
    m_created = true;
    m_shown = false;
    m_place = {0, 0, bitmapWidth, bitmapHeight};
}

void OnlineWarningModel::ShowLinkFailure(const PortSettings& settings, int screenWidth) {
    m_shown = true;
    // Example: a 1024-wide screen puts it at (350, 300); a 1100-wide one matches no branch and
    // keeps its earlier place.
    if (screenWidth <= 800)
        m_place = {220, 190, kShownWidth, kShownHeight};
    else if (screenWidth <= 1024)
        m_place = {350, 300, kShownWidth, kShownHeight};
    else if (screenWidth >= 1280)
        m_place = {480, 410, kShownWidth, kShownHeight};
    m_baud = std::to_string(settings.baud);
    m_dataBits = std::to_string(settings.dataBits);
    m_parity = std::string(1, settings.parity);
    m_stopBits = std::to_string(settings.stopBits);
}

std::string OnlineWarningModel::StationsDownText() const {
    if (m_stationsDown.empty()) return "";
    std::string list;
    for (int station : m_stationsDown) list += (list.empty() ? "" : ", ") + std::to_string(station);
    return m_stationsDown.size() == 1 ? "station " + list + " does not answer"
                                      : "stations " + list + " do not answer";
}

}  // namespace sim
