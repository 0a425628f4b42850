// The register window on the offscreen platform, worked with the keyboard and the buttons: a typed
// register added, its value edited in place with Enter, a refused entry named in the status line, the
// fill from the screen, Delete, and the rows saved to the window's file and loaded by the next window.

#include "simulator/hosts/qt/register_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "simulator/hosts/qt/monitor_dlg.h"
#include "simulator/hosts/qt/qt_host.h"
#include "simulator/panel/panel.h"
#include "simulator/session/watch_list.h"
#include "tests/simulator/panel/panel_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/skin_folder.h"

namespace sim {
namespace {

class RegisterWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A working folder with the model-1 skin, so that start-up shows no message box.
        previous = sim::test::EnterFolderWithSkin();
        ASSERT_TRUE(
            panel.Start({test::WritePanelFixture("register_window_test.pnl"), 1, false, HMI_RUN_DIR}));
        std::filesystem::remove(file);
        main.SetWatchFile(file);
        main.OpenRegisterWindow();
        window = main.Registers();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void Type(const char* text) {
        window->Entry()->setFocus();
        QTest::keyClicks(window->Entry(), text);
        QTest::keyClick(window->Entry(), Qt::Key_Return);
    }

    void TearDown() override { std::filesystem::current_path(previous); }

    QString Cell(int row, int column) { return window->Table()->item(row, column)->text(); }

    std::filesystem::path previous;
    const std::string file = (sim::test::ScratchFolder() / "register_window_test.watch.json").string();
    QtHost host;
    Panel panel{host};
    PanelMemory& memory = panel.Memory();
    MonitorDlg main{panel, host};
    RegisterWindow* window = nullptr;
};

TEST_F(RegisterWindowTest, ATypedRegisterIsAddedAndItsValueEditedWithEnter) {
    Type("LB 10");
    ASSERT_EQ(window->Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "0");
    EXPECT_EQ(Cell(0, 1), "LB");
    EXPECT_EQ(Cell(0, 2), "10");
    EXPECT_EQ(Cell(0, 3), "bit");
    EXPECT_EQ(Cell(0, 4), "0");
    EXPECT_TRUE(window->Entry()->text().isEmpty());

    window->Table()->setFocus();
    window->Table()->selectRow(0);
    QTest::keyClick(window->Table(), Qt::Key_Return);  // starts the edit of the value
    QWidget* editor = window->Table()->indexWidget(window->Table()->model()->index(0, 4));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "1");
    QTest::keyClick(editor, Qt::Key_Return);  // commits, through a queued call of the delegate
    QCoreApplication::processEvents();
    EXPECT_EQ(memory.ReadBit(Area::LB, 10).value, 1);
    EXPECT_EQ(Cell(0, 4), "1");
    EXPECT_TRUE(window->Problem().isEmpty());

    // Memory changed elsewhere shows at the next refresh of the main window.
    memory.WriteBit(Area::LB, 10, false);
    panel.OnTimer(kTimerRefresh);
    EXPECT_EQ(Cell(0, 4), "0");

    // A value that changes while the user types does not overwrite the typing.
    Type("LW 3");
    window->Table()->setFocus();
    QTest::keyClick(window->Table(), Qt::Key_Return);  // the new row is the current one
    editor = window->Table()->indexWidget(window->Table()->model()->index(1, 4));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");
    memory.WriteWord(Area::LW, 3, 7);
    panel.OnTimer(kTimerRefresh);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(memory.ReadWord(Area::LW, 3).value, 5);
    EXPECT_EQ(Cell(1, 4), "5");

    // In hexadecimal the word shows as its four digits and takes a value typed in hex; a bit stays 0/1.
    window->Base()->setCurrentIndex(static_cast<int>(ValueBase::Hex));
    EXPECT_EQ(Cell(1, 4), "0x0005");
    EXPECT_EQ(Cell(0, 4), "0");
    window->Table()->item(1, 4)->setText("0x1F");  // what an edit ending in "0x1F" commits
    EXPECT_EQ(memory.ReadWord(Area::LW, 3).value, 31);
    EXPECT_EQ(Cell(1, 4), "0x001F");

    // A bit of the word toggled, and the bit row itself.
    window->ToggleBit(1, 15);
    EXPECT_EQ(memory.ReadWord(Area::LW, 3).value, 0x801F);
    window->ToggleBit(1, 0);
    EXPECT_EQ(Cell(1, 4), "0x801E");
    window->ToggleBit(0, 0);
    EXPECT_EQ(memory.ReadBit(Area::LB, 10).value, 1);
}

TEST(RegisterWindowBase, IntegerValuesShowAndReadInTheirBase) {
    struct Case {
        const char* decimal;
        int format;
        ValueBase base;
        const char* shown;
    };
    const Case cases[] = {
        {"255", 0, ValueBase::Hex, "0x00FF"},
        {"-1", 2, ValueBase::Hex, "0xFFFF"},
        {"5", 0, ValueBase::Binary, "0b0000 0000 0000 0101"},
        {"-2", 3, ValueBase::Hex, "0xFFFFFFFE"},
        {"65536", 1, ValueBase::Hex, "0x00010000"},
        {"1.5", 6, ValueBase::Hex, "1.5"},  // a float has no base
        {"1", 7, ValueBase::Binary, "1"},   // nor a bit
        {"12", 0, ValueBase::Decimal, "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InBase(c.decimal, c.format, c.base), c.shown) << c.decimal;
        // What is shown reads back as the same value.
        EXPECT_EQ(FromBase(c.shown, c.format), c.decimal) << c.shown;
    }
    EXPECT_EQ(FromBase("0b1010", 0), "10");
    // A flipped sign bit keeps a signed word signed.
    EXPECT_EQ(WithBitFlipped("1", 2, 15), "-32767");
    EXPECT_EQ(WithBitFlipped("-32767", 2, 15), "1");
    EXPECT_EQ(WithBitFlipped("0", 7, 0), "1");
    EXPECT_EQ(WithBitFlipped("12", 6, 0), "12");  // a float's bits are no switches
    EXPECT_EQ(FromBase("0xZZ", 0), "0xZZ");  // left for the model to refuse
}

TEST_F(RegisterWindowTest, RefusalsShowInTheStatusLineAndLeaveTheTable) {
    Type("LW 999999");
    EXPECT_EQ(window->Table()->rowCount(), 0);
    EXPECT_EQ(window->Problem(), "\"LW 999999\" on link 0 lies outside LW (0..204799)");
    EXPECT_TRUE(window->Status()->text().startsWith(window->Problem()));
    EXPECT_EQ(window->Entry()->text(), "LW 999999");  // kept for mending
    EXPECT_EQ(window->Entry()->selectedText(), "LW 999999") << "the next entry would be appended";

    window->Entry()->clear();
    Type("LW 3");
    window->Table()->item(0, 4)->setText("abc");  // what an edit ending in a bad text commits
    EXPECT_EQ(window->Problem(), "\"abc\" is no number");
    EXPECT_EQ(Cell(0, 4), "0");
    EXPECT_TRUE(window->Status()->text().contains(" | offline | queue 0 | refresh "))
        << window->Status()->text().toStdString();

    // A later action that works takes the old refusal off the status line.
    window->Table()->setFocus();
    window->Table()->selectRow(0);
    QTest::keyClick(window->Table(), Qt::Key_Delete);
    EXPECT_TRUE(window->Problem().isEmpty());
    EXPECT_TRUE(window->Status()->text().startsWith("offline")) << window->Status()->text().toStdString();
}

// A status that takes two lines (a refusal beside the status) is shown whole, its first line included,
// however small the user makes the window.
TEST_F(RegisterWindowTest, ATwoLineStatusIsShownWhole) {
    Type("LW 999999");
    for (const QSize size : {window->size(), QSize(360, 200), QSize(300, 120)}) {
        window->resize(size);
        QApplication::processEvents();
        const QLabel* status = window->Status();
        const QRect room = status->contentsRect();
        const QRect needed =
            status->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, status->text());
        EXPECT_GE(needed.height(), 2 * status->fontMetrics().lineSpacing() - 1) << "the status fits one line";
        EXPECT_GE(room.height(), needed.height()) << "at " << size.width() << " x " << size.height();
        EXPECT_TRUE(status->alignment() & Qt::AlignTop) << "a cut status loses its first line";
    }
}

// Fill adds its rows after those typed; in a small window they would lie out of view, so the table
// scrolls to them and selects the first.
TEST_F(RegisterWindowTest, FillShowsTheRowsItAdded) {
    window->resize(480, 200);
    for (int i = 20; i < 32; ++i) Type(("LW " + std::to_string(i)).c_str());
    QPushButton* fill = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == "Fill") fill = button;
    ASSERT_NE(fill, nullptr);
    QTest::mouseClick(fill, Qt::LeftButton);
    ASSERT_GT(window->Table()->rowCount(), 12);
    EXPECT_EQ(window->Table()->currentRow(), 12);
    const QRect added = window->Table()->visualItemRect(window->Table()->item(12, 1));
    EXPECT_TRUE(window->Table()->viewport()->rect().contains(added.center()));
}

TEST_F(RegisterWindowTest, FillDeleteAndTheFileFollowEveryChange) {
    window->Link()->setCurrentIndex(0);
    Type("LW 7 s16");
    QPushButton* fill = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == "Fill") fill = button;
    ASSERT_NE(fill, nullptr);
    QTest::mouseClick(fill, Qt::LeftButton);
    ASSERT_EQ(window->Table()->rowCount(), 10);  // LW 7 and the nine bits of the screen's parts

    window->Table()->setFocus();
    window->Table()->selectRow(0);
    QTest::keyClick(window->Table(), Qt::Key_Delete);
    ASSERT_EQ(window->Table()->rowCount(), 9);
    EXPECT_EQ(Cell(0, 1), "LB");

    // The next start loads what was saved.
    WatchList next(panel);
    ASSERT_TRUE(next.Load(file));
    ASSERT_EQ(next.Rows().size(), 9u);
    EXPECT_EQ(next.Rows()[0].group.registerName, "LB");
    EXPECT_EQ(next.Rows()[0].address.index, 1);  // the first switch's bit, first on the page
}

TEST(RegisterWindowPlace, BesideThePanelAndAlwaysOnTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(480, 360);
    struct Case {
        const char* what;
        QRect main;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(0, 0, 1070, 878), QPoint(1078, 0)},
        {"room only on the left", QRect(800, 100, 1070, 878), QPoint(312, 100)},
        {"no room either side", QRect(200, 50, 1500, 900), QPoint(1440, 50)},
        {"low panel: moved up", QRect(0, 900, 600, 400), QPoint(608, 720)},
        {"panel above the screen", QRect(0, -200, 600, 400), QPoint(608, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceBeside(c.main, size, screen), c.expected) << c.what;
}

// The demo's skin (1070 x 878, drawing 800 x 600 at 135, 139) on screens of several sizes: beside the
// panel where there is room, else under it, else with the panel at 75 % in the corner, under the drawing
// over the skin's bezel; only a screen with no room at 75 % makes the panel smaller still.
TEST(RegisterWindowPlace, ThePanelStaysLargeWhereAnyPlaceHasRoom) {
    const PanelWindowShape demo{QPoint(0, 0), QSize(0, 0), QSize(1070, 878), QRect(135, 139, 800, 600)};
    const QSize size(480, 360);
    struct Case {
        const char* what;
        QRect screen;
        int percent;
        RegisterPlace expected;
    };
    const Case cases[] = {
        {"room beside", QRect(0, 0, 1920, 1080), 100, {100, QPoint(0, 0), QRect(1078, 0, 480, 360)}},
        {"room under at 75 %", QRect(0, 0, 1280, 1024), 100, {75, QPoint(0, 0), QRect(0, 667, 480, 357)}},
        {"1024 x 768: under the drawing", QRect(0, 0, 1024, 768), 82, {75, QPoint(0, 0), QRect(0, 563, 480, 205)}},
        {"no room at 75 %", QRect(0, 0, 800, 600), 68, {50, QPoint(0, 0), QRect(320, 0, 480, 360)}},
    };
    for (const Case& c : cases) {
        const RegisterPlace place = PlaceRegisters(demo, c.percent, size, c.screen);
        EXPECT_EQ(place.percent, c.expected.percent) << c.what;
        EXPECT_EQ(place.panelAt, c.expected.panelAt) << c.what;
        EXPECT_EQ(place.registers, c.expected.registers) << c.what;
        EXPECT_TRUE(c.screen.contains(place.registers)) << c.what;
        // Wherever there was room, the panel's screen (its drawing area) is not covered.
        if (place.percent < kRoomyZoomPercent) continue;
        const double scale = place.percent / 100.0;
        const QRect drawing(place.panelAt + QPoint(static_cast<int>(135 * scale), static_cast<int>(139 * scale)),
                            QSize(static_cast<int>(800 * scale), static_cast<int>(600 * scale)));
        EXPECT_FALSE(drawing.intersects(place.registers)) << c.what;
    }
}

}  // namespace
}  // namespace sim
