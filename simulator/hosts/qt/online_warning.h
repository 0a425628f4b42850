#pragma once
// OnlineWarning: the borderless window that shows a PLC link failure with the serial settings in use.
// Thin: it draws OnlineWarningModel, which the online link keeps on the window thread.

#include <QDialog>
#include <functional>
#include <string>

#include "simulator/online/online_warning.h"

class QLabel;

namespace sim {

class OnlineWarning : public QDialog {
    Q_OBJECT
  public:
    // Created hidden at the top-left corner, sized to "bitmap/onlineworring.bmp" of the working folder.
    // A missing bitmap is reported through `report` ("File Error") and the window keeps its own size.
    OnlineWarning(QWidget* parent, const std::function<void(const std::string&)>& report);

    // Shows, places and fills the window, or hides it, as the model says.
    void Update(const OnlineWarningModel& model);

    QString FieldText(int id) const;

    // The documented control ids of the value fields.
    static constexpr int kBaudField = 1014, kDataField = 1020, kParityField = 1022, kStopField = 1023;

  protected:
    // Enter neither closes the window nor reaches a control.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* m_picture;
    QLabel* m_baud;
    QLabel* m_parity;
    QLabel* m_data;
    QLabel* m_stop;
};

}  // namespace sim
