#pragma once
// OnlineWarning: the borderless window that shows a PLC link failure with the serial settings in use.
// Thin: it draws OnlineWarningModel, which the online link keeps on the window thread.

#include <QDialog>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "simulator/online/online_warning.h"

class QLabel;

namespace sim {

class OnlineWarning : public QDialog {
    Q_OBJECT
  public:
    // Created hidden at the top-left corner, sized to "bitmap/onlineworring.bmp" of `skinFolder` (the
    // working folder when empty; an installed program's data folder). A missing bitmap is reported
    // through `report` ("File Error") and the window keeps its own size.
    OnlineWarning(QWidget* parent, const std::function<void(const std::string&)>& report,
                  const std::string& skinFolder = {});

    // Shows, places and fills the window, or hides it, as the model says.
    void Update(const OnlineWarningModel& model);

    // What the line above the settings says, asked at every update: the link's state as the online
    // link names it, and the port in use (empty when unknown).
    struct LinkLine {
        std::string state, port;
        std::string address;  // the network link's address; empty for a serial line
    };
    void SetLinkText(std::function<LinkLine()> text) { m_linkText = std::move(text); }
    // A link state as the online link names it ("link down", ...), in the chosen language.
    static QString ShownLinkState(const std::string& state);
    // Where the window goes when shown, in screen coordinates: the panel's bezel, so that the window
    // covers no part of the drawing. An empty rectangle leaves the place to the model.
    void SetPlace(std::function<QRect()> place) { m_place = std::move(place); }
    // Moves a shown window to its place again: the panel window moved or changed its size, and the
    // status window goes with it.
    void FollowPlace();

    QString FieldText(int id) const;
    QString LinkText() const;
    // "Address: HOST:PORT" over a network link, shown instead of the serial settings; empty otherwise.
    QString AddressText() const;

    // The documented control ids of the value fields.
    static constexpr int kBaudField = 1014, kDataField = 1020, kParityField = 1022, kStopField = 1023;

  protected:
    // Enter neither closes the window nor reaches a control.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPixmap m_bitmap;
    std::function<LinkLine()> m_linkText;
    std::function<QRect()> m_place;
    QLabel* m_line;
    QLabel* m_picture;
    QLabel* m_baud;
    QLabel* m_parity;
    QLabel* m_data;
    QLabel* m_stop;
    QLabel* m_address;
    std::vector<QLabel*> m_serial;  // the four settings and their captions
};

}  // namespace sim
