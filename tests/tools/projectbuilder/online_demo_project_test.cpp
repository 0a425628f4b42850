// The online demo's screen: no part lies over another, so every value it shows can be read (station 2's
// 4x 3 beside station 1's, the bar graph, the lamps, the switches).

#include "tools/projectbuilder/online_demo_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/drawing.h"
#include "engine/model/page.h"

namespace projectbuilder {
namespace {

TEST(OnlineDemoProject, NoPartLiesOverAnother) {
    const std::unique_ptr<engine::Drawing> demo = OnlineDemoProject();
    const engine::Page& page = *demo->PageAt(0);
    std::vector<const engine::DrawObject*> parts;
    for (int i = 0; i < page.ObjectCount(); ++i)
        if (page.ObjectAt(i)->TypeCode() != 0) parts.push_back(page.ObjectAt(i));
    ASSERT_GE(parts.size(), 10u);
    for (std::size_t a = 0; a < parts.size(); ++a)
        for (std::size_t b = a + 1; b < parts.size(); ++b) {
            const engine::DrawObject& p = *parts[a];
            const engine::DrawObject& q = *parts[b];
            const bool apart = p.Right() <= q.Left() || q.Right() <= p.Left() || p.Bottom() <= q.Top() ||
                               q.Bottom() <= p.Top();
            EXPECT_TRUE(apart) << p.Name() << " and " << q.Name() << " overlap";
        }
}

}  // namespace
}  // namespace projectbuilder
