#pragma once
// A host for unit tests: records message boxes and beeps, keeps a settable clock, runs no timers.

#include <functional>
#include <string>
#include <vector>

#include "simulator/hosts/posted_work.h"
#include "simulator/keyboards/modal_window.h"
#include "simulator/panel/host.h"

namespace sim::test {

class FakeHost : public Host {
  public:
    void SetTimer(int, int, std::function<void()>) override {}
    void KillTimer(int) override {}
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void Beep(int, int) override { ++beeps; }
    // Runs the window with `onModal` (a test clicks its keys there); without one it closes nothing.
    void RunModal(ModalWindow& window) override {
        if (onModal) onModal(window);
    }
    LocalTime GetLocalTime() override { return clock; }
    void Post(std::function<void()> work) override { posted.Post(std::move(work)); }
    // What the converter binding reports, recorded like a message box.
    auto Reporter() {
        return [this](const std::string& text) { MessageBox(text); };
    }
    void SetLocalTime(const LocalTime& time) override { clock = time; }

    std::function<void(ModalWindow&)> onModal;
    PostedWork posted;  // run by the test with posted.RunAll()
    std::vector<std::string> messages;
    int beeps = 0;
    LocalTime clock;
};

}  // namespace sim::test
