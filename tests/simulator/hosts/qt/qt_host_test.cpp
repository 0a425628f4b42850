// The Qt host on the offscreen platform: a message box raised from a timer tick does not stop the
// panel (the other timers tick on, and the message that recurs on every tick keeps to its one box),
// and work posted from another thread runs on the GUI thread in the order posted.

#include "simulator/hosts/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/wait.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

// Generous bounds for the waits: a broken host fails the test instead of hanging it. The watcher of a
// box gives up first, so that the box is answered and the tick that raised it can end.
constexpr auto kDeadline = 30s;
constexpr auto kWatcherGivesUp = 10s;

std::vector<QMessageBox*> VisibleMessageBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) boxes.push_back(box);
    return boxes;
}

// Runs the GUI thread's event loop until `done` or the deadline; false at the deadline.
template <typename Done>
bool ProcessEventsUntil(Done done) {
    return test::WaitFor(done, kDeadline, [] { QTest::qWait(5); });
}

// Timer 1 raises a message on its first tick. While that box is open, timer 2 keeps ticking and
// raises the same message on every tick, as a condition that persists would. A watcher counts the
// boxes on screen and answers the box once timer 2 has ticked often enough, or when it gives up.
TEST(QtHostTest, TicksGoOnWhileAMessageBoxIsOpenAndTheSameMessageKeepsItsOneBox) {
    const std::string message = "PLC 1 not responding";
    constexpr int kTicksWanted = 10;
    QtHost host;

    bool boxOpen = false, firstBoxAnswered = false;
    int ticksWhileOpen = 0;
    host.SetTimer(1, 20, [&] {
        if (boxOpen || firstBoxAnswered) return;
        boxOpen = true;
        host.MessageBox(message);
        boxOpen = false;
        firstBoxAnswered = true;
    });
    host.SetTimer(2, 5, [&] {
        if (!boxOpen) return;
        ++ticksWhileOpen;
        host.MessageBox(message);  // returns at once: the box is already on screen
    });

    std::size_t mostBoxes = 0;
    QTimer watcher;
    const auto giveUp = std::chrono::steady_clock::now() + kWatcherGivesUp;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        std::vector<QMessageBox*> boxes = VisibleMessageBoxes();
        mostBoxes = std::max(mostBoxes, boxes.size());
        if (boxes.empty()) return;
        if (ticksWhileOpen < kTicksWanted && std::chrono::steady_clock::now() < giveUp) return;
        for (QMessageBox* box : boxes) {
            EXPECT_EQ(box->text().toStdString(), message);
            box->button(QMessageBox::Ok)->click();
        }
    });
    watcher.start(10);

    ASSERT_TRUE(ProcessEventsUntil([&] { return firstBoxAnswered; }));
    host.KillTimer(1);
    host.KillTimer(2);

    EXPECT_GE(ticksWhileOpen, kTicksWanted) << "the other timer stopped while the box was open";
    EXPECT_EQ(mostBoxes, 1u) << "the recurring message opened a box of its own";
    EXPECT_TRUE(VisibleMessageBoxes().empty());
}

// Once its box was answered, the message is raised again the next time it occurs.
TEST(QtHostTest, AnAnsweredMessageIsShownAgainWhenItRecurs) {
    QtHost host;
    int shown = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QMessageBox* box : VisibleMessageBoxes()) {
            ++shown;
            box->button(QMessageBox::Ok)->click();
        }
    });
    watcher.start(10);
    host.MessageBox("File Error");
    host.MessageBox("File Error");
    EXPECT_EQ(shown, 2);
}

// A box wraps a long text at its blanks, and after a hyphen too: an option the message names stays whole
// on its line ("--project", never "--" and "project" on two), and nothing else of the text changes.
TEST(QtHostTest, AnOptionTheMessageNamesIsNeverBrokenAcrossLines) {
    struct Case {
        std::string message;
        Qt::TextFormat format;
        std::string shown;
    } cases[] = {
        {"no project: found no Temp.dat in /opt/a-b; start hmisim with --project FILE.pnl [--model N], or -h",
         Qt::RichText,
         "no project: found no Temp.dat in /opt/a-b; start hmisim with <nobr>--project</nobr> FILE.pnl "
         "[<nobr>--model</nobr> N], or <nobr>-h</nobr>"},
        {"Check error, please re-check!", Qt::PlainText, "Check error, please re-check!"},
        {"a <b> & --x\nnext", Qt::RichText, "a &lt;b&gt; &amp; <nobr>--x</nobr><br>next"},
    };
    QtHost host;
    for (const Case& c : cases) {
        std::string shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QMessageBox* box : VisibleMessageBoxes()) {
                shown = box->text().toStdString();
                format = box->textFormat();
                box->button(QMessageBox::Ok)->click();
            }
        });
        watcher.start(10);
        host.MessageBox(c.message);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(format, c.format) << c.message;
    }
}

// Work posted from another thread runs on the GUI thread, in the order posted.
TEST(QtHostTest, WorkPostedFromAnotherThreadRunsOnTheGuiThreadInOrder) {
    QtHost host;
    constexpr int kPosts = 200;
    std::vector<std::pair<int, std::thread::id>> ran;  // the GUI thread's alone
    std::thread other([&] {
        for (int i = 0; i < kPosts; ++i)
            host.Post([&ran, i] { ran.emplace_back(i, std::this_thread::get_id()); });
    });
    // The GUI thread runs its event loop while the other thread posts.
    EXPECT_TRUE(ProcessEventsUntil([&] { return ran.size() >= static_cast<std::size_t>(kPosts); }));
    other.join();

    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) {
        EXPECT_EQ(ran[i].first, i);
        EXPECT_EQ(ran[i].second, std::this_thread::get_id()) << "work " << i;
    }
}

}  // namespace
}  // namespace sim
