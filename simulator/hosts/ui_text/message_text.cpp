#include "simulator/hosts/ui_text/message_text.h"

#include <QCoreApplication>

namespace sim {

std::string ShownMessage(const std::string& text) {
    return QCoreApplication::translate(kMessageBoxContext, text.c_str()).toStdString();
}

std::string MessageBoxTitle() {
    return ShownMessage("Monitor");
}

}  // namespace sim
