#pragma once
// The names of the parts touches operate on a panel, in order, as the panel tells them: an observer
// for the length of a test.

#include <string>
#include <vector>

#include "simulator/panel/panel.h"

namespace sim::test {

class TouchedParts : public PanelActivity {
  public:
    explicit TouchedParts(Panel& panel) : m_panel(panel) { m_panel.AddActivity(*this); }
    ~TouchedParts() override { m_panel.RemoveActivity(*this); }
    TouchedParts(const TouchedParts&) = delete;
    TouchedParts& operator=(const TouchedParts&) = delete;

    void PartTouched(int, int) override { names.push_back(m_panel.TouchedPart()->Name()); }

    std::vector<std::string> names;

  private:
    Panel& m_panel;
};

}  // namespace sim::test
