// The demo's display screen as the headless panel runs it and the renderer paints it: the bar's fill
// reaches the height its value gives and the meter's needle runs along the angle its value gives.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/qt/renderer.h"
#include "simulator/hosts/headless/headless_host.h"
#include "simulator/panel/panel.h"

namespace sim {
namespace {

constexpr int kDisplays = 2;

QRgb Colour(int r, int g, int b) {
    return qRgb(r, g, b);
}

class DemoDisplayScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        host.SetEcho(false);
        const std::string demo = std::string(HMI_RUN_DIR) + "/demo/demo.pnl";
        std::string error;
        ASSERT_TRUE(panel.Start({demo, 0, false, HMI_RUN_DIR}, &error)) << error;
        panel.ShowScreen(kDisplays);
        ASSERT_EQ(panel.View().CurrentPageIndex(), kDisplays);
    }
    QImage Shoot(const std::string& name) {
        engine::Renderer renderer(panel.View().GetDrawing().Folder());
        renderer.onMissingPicture = [this](const std::string& text) { missing.push_back(text); };
        QImage image = renderer.RenderPage(*panel.View().CurrentPage());
        image.save(QString::fromStdString((std::filesystem::temp_directory_path() / name).string()));
        return image;
    }

    HeadlessHost host{LocalTime{.year = 2024, .month = 3, .day = 9, .hour = 7, .minute = 4, .second = 9}};
    Panel panel{host};
    std::vector<std::string> missing;
};

TEST_F(DemoDisplayScreen, BarAndNeedleFollowTheValue) {
    const QRgb green = Colour(40, 170, 70), red = Colour(255, 0, 0);
    struct Case {
        std::uint16_t value;
        QRgb bar;
    } cases[] = {{30, green}, {90, red}, {10, Colour(30, 120, 220)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        panel.Memory().WriteWord(Area::LW, 41, c.value);
        host.Advance(1000);
        const QImage image = Shoot("demo_displays_" + std::to_string(c.value) + ".png");

        // The bar: 40 x 200 at (240, 120), filled from the bottom to 200 * value / 100.
        const int fillTop = 120 + 200 - 2 * c.value;
        EXPECT_EQ(image.pixel(260, fillTop + 3), c.bar);
        EXPECT_EQ(image.pixel(260, 318), c.bar);
        EXPECT_NE(image.pixel(260, fillTop - 3), c.bar);

        // The needle: a half dial centred at (420, 220), 0 pointing left and 100 right, length 95.
        const double angle = std::numbers::pi * c.value / 100;
        int onNeedle = 0;
        for (int d = 20; d <= 85; d += 5) {
            const int x = static_cast<int>(std::lround(420 - d * std::cos(angle)));
            const int y = static_cast<int>(std::lround(220 - d * std::sin(angle)));
            bool hit = false;
            for (int dx = -1; dx <= 1 && !hit; ++dx)
                for (int dy = -1; dy <= 1 && !hit; ++dy) hit = image.pixel(x + dx, y + dy) == red;
            onNeedle += hit;
        }
        EXPECT_EQ(onNeedle, 14) << "needle pixels along the value's angle";
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
}  // namespace sim
