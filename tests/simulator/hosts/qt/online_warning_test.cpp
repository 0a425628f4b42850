// The online status window under the offscreen platform: hidden until the link fails, then shown with
// the settings; hidden again; Enter does not close it; a missing bitmap is reported.

#include "simulator/hosts/qt/online_warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

namespace sim {
namespace {

TEST(OnlineWarningWindow, FollowsTheModel) {
    QDir::setCurrent(QString::fromLatin1(HMI_RUN_DIR));
    std::vector<std::string> reports;
    OnlineWarning window(nullptr, [&](const std::string& text) { reports.push_back(text); });
    EXPECT_TRUE(reports.empty()) << "the bitmap is in the run folder";
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.FieldText(OnlineWarning::kBaudField), "Static");

    OnlineWarningModel model;
    model.Create(0, 0);
    model.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    window.Update(model);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.FieldText(OnlineWarning::kBaudField), "9600");
    EXPECT_EQ(window.FieldText(OnlineWarning::kParityField), "E");
    EXPECT_EQ(window.FieldText(OnlineWarning::kDataField), "7");
    EXPECT_EQ(window.FieldText(OnlineWarning::kStopField), "2");
    EXPECT_EQ(window.pos(), QPoint(350, 300));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Enter is swallowed";

    model.HideLinkFailure();
    window.Update(model);
    EXPECT_FALSE(window.isVisible());
}

// Placed where the panel leaves room, the window is painted to its edges, names the port and the cause,
// and its picture and its texts do not overlap.
TEST(OnlineWarningWindow, PaintedWholeWithThePortAndTheCauseBesideThePicture) {
    QDir::setCurrent(QString::fromLatin1(HMI_RUN_DIR));
    OnlineWarning window(nullptr, [](const std::string&) {});
    window.SetLinkText([] { return OnlineWarning::LinkLine{"link down", "COM1 9600 7E2", ""}; });
    window.SetPlace([] { return QRect(100, 700, 600, 48); });
    OnlineWarningModel model;
    model.Create(0, 0);
    model.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    window.Update(model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), QRect(100, 700, 600, 48));
    EXPECT_EQ(window.LinkText(), "PLC link down on COM1 9600 7E2");
    // A press made meanwhile that did not reach the PLC is named beside the cause, until the link is back.
    model.WriteNotSent("write 0x 5 at station 1 = 1 not sent: the link is down");
    window.Update(model);
    EXPECT_EQ(window.LinkText().toStdString(),
              "PLC link down on COM1 9600 7E2 \u2014 write 0x 5 at station 1 = 1 not sent: the link is down");
    model.HideLinkFailure();
    model.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    window.Update(model);
    EXPECT_EQ(window.LinkText(), "PLC link down on COM1 9600 7E2")
        << "the write named before the link was back";
    // On a multi-drop line the stations that do not answer are named; the others go on.
    model.StationsDown({2, 5});
    model.WriteNotSent("write 4x 6 at station 2 = 9 not sent: station 2 does not answer");
    window.Update(model);
    EXPECT_EQ(window.LinkText().toStdString(),
              "PLC link down on COM1 9600 7E2 \u2014 stations 2, 5 do not answer \u2014 write 4x 6 at station 2 = 9 "
              "not sent: station 2 does not answer");
    model.StationsDown({});
    model.HideLinkFailure();
    model.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    window.Update(model);

    const QImage shown = window.grab().toImage();
    const QColor background(255, 244, 214);
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), background);
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, 0), background);
    QLabel* picture = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) picture = label;
    ASSERT_NE(picture, nullptr);
    std::vector<QLabel*> settings;  // the row of settings, left to right
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label == picture || !label->isVisible()) continue;  // a hidden label is not painted
        EXPECT_FALSE(label->geometry().intersects(picture->geometry())) << label->text().toStdString();
        if (label->text() != window.LinkText()) settings.push_back(label);
    }
    // Each text of the row is painted whole, with a blank between it and the next ("Baud: 9600 Parity: E",
    // never "Baud:9600Parity:E").
    std::sort(settings.begin(), settings.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    ASSERT_EQ(settings.size(), 8u);
    for (std::size_t k = 0; k + 1 < settings.size(); ++k) {
        const QLabel* label = settings[k];
        const int textEnd = label->geometry().left() + label->contentsMargins().left() +
                            label->fontMetrics().horizontalAdvance(label->text());
        const int blank = label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        EXPECT_GE(settings[k + 1]->geometry().left() + settings[k + 1]->contentsMargins().left() - textEnd, blank)
            << label->text().toStdString() << " runs into " << settings[k + 1]->text().toStdString();
    }
}

// Over a network link the window names the address instead of line settings it does not have, and
// when the panel window moves, a shown window goes to its new place.
TEST(OnlineWarningWindow, ANetworkLinkShowsItsAddressAndTheWindowFollowsItsPlace) {
    QDir::setCurrent(QString::fromLatin1(HMI_RUN_DIR));
    OnlineWarning window(nullptr, [](const std::string&) {});
    window.SetLinkText([] {
        return OnlineWarning::LinkLine{"link down", "COM1 modbus-tcp:10.0.0.5:502", "modbus-tcp:10.0.0.5:502"};
    });
    QRect place(100, 700, 600, 48);
    window.SetPlace([&place] { return place; });
    OnlineWarningModel model;
    model.Create(0, 0);
    model.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    window.Update(model);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.AddressText(), "Address: modbus-tcp:10.0.0.5:502");
    for (QLabel* label : window.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && (label->text() == "Baud:" || label->text() == "9600"))
            << "a serial setting shows over a network link";

    place = QRect(300, 650, 600, 48);
    window.FollowPlace();
    EXPECT_EQ(window.geometry(), place);
}

TEST(OnlineWarningWindow, MissingBitmapIsAFileError) {
    QDir::setCurrent(QDir::tempPath());
    std::vector<std::string> reports;
    OnlineWarning window(nullptr, [&](const std::string& text) { reports.push_back(text); });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "File Error");
}

}  // namespace
}  // namespace sim
