// The online status window's state: hidden at creation with its fields unset, shown with the settings
// the port was opened with, and placed by the width of the screen.

#include "simulator/online/online_warning.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(OnlineWarning, ShowsTheSettingsInUse) {
    OnlineWarningModel status;
    status.Create(200, 90);
    EXPECT_TRUE(status.Created());
    EXPECT_FALSE(status.Shown());
    EXPECT_EQ(status.Baud(), "Static");
    status.ShowLinkFailure({1, 9600, 'E', 7, 2}, 1024);
    EXPECT_TRUE(status.Shown());
    EXPECT_EQ(status.Baud(), "9600");
    EXPECT_EQ(status.Parity(), "E");
    EXPECT_EQ(status.DataBits(), "7");
    EXPECT_EQ(status.StopBits(), "2");
    status.HideLinkFailure();
    EXPECT_FALSE(status.Shown());
}

TEST(OnlineWarning, NamesTheStationsThatDoNotAnswer) {
    OnlineWarningModel status;
    status.Create(200, 90);
    EXPECT_EQ(status.StationsDownText(), "");
    status.StationsDown({2});
    EXPECT_EQ(status.StationsDownText(), "station 2 does not answer");
    status.StationsDown({2, 5});
    EXPECT_EQ(status.StationsDownText(), "stations 2, 5 do not answer");
    status.StationsDown({});
    EXPECT_EQ(status.StationsDownText(), "");
}

TEST(OnlineWarning, PlacedByTheScreenWidth) {
    struct Case {
        int width, x, y, w, h;
    } cases[] = {
        {640, 220, 190, 338, 150},  {800, 220, 190, 338, 150},  {801, 350, 300, 338, 150},
        {1024, 350, 300, 338, 150}, {1280, 480, 410, 338, 150}, {1920, 480, 410, 338, 150},
        {1152, 0, 0, 200, 90},  // between 1025 and 1279: where it was, the bitmap-sized window at first
    };
    for (const Case& c : cases) {
        OnlineWarningModel status;
        status.Create(200, 90);
        status.ShowLinkFailure({}, c.width);
        const auto& place = status.Placement();
        EXPECT_EQ(place.x, c.x) << c.width;
        EXPECT_EQ(place.y, c.y) << c.width;
        EXPECT_EQ(place.width, c.w) << c.width;
        EXPECT_EQ(place.height, c.h) << c.width;
    }
}

}  // namespace
}  // namespace sim
