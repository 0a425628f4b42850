// The link state of each station as a table in virtual time: what a request's outcome does to its
// station and to the status window, on a line of one station and on a multi-drop line, and when a
// down station is asked again.

#include "simulator/online/station_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sim {
namespace {

using namespace std::chrono_literals;

constexpr Outcome A = Outcome::Answer, E = Outcome::Exception, T = Outcome::Timeout, G = Outcome::Garbage,
                  B = Outcome::Busy;

// One thing that happens, at a time from the start (ms), and what must hold after it.
struct Step {
    int at;
    int station;  // 0: the port is lost
    Outcome outcome;
    std::string window;        // the change for the status window: "", "down", "up"
    std::vector<int> down;     // the down stations after it
    std::vector<int> mayAsk;   // stations that may be asked right after it, of 1, 2, 3
};

struct Case {
    const char* name;
    std::vector<int> stations;  // of the line
    int retryCount;
    std::vector<Step> steps;
};

std::string Name(LinkChange change) {
    return change == LinkChange::Down ? "down" : change == LinkChange::Up ? "up" : "";
}

TEST(StationLinks, EachStationIsDownAloneAndADownOneIsAskedAtASlowCadence) {
    const std::vector<int> all = {1, 2, 3};
    const Case cases[] = {
        {"one station: down is the link down, and it is asked every pass",
         {1},
         0,
         {{0, 1, T, "down", {1}, all}, {10, 1, T, "", {1}, all}, {20, 1, A, "up", {}, all}}},
        {"two stations: one silent is down alone; the other is asked and answers meanwhile",
         {1, 2},
         0,
         {{0, 1, A, "", {}, all},
          {10, 2, T, "down", {2}, {1, 3}},
          {20, 1, A, "", {2}, {1, 3}},
          {2999, 1, A, "", {2}, {1, 3}},
          {3010, 1, A, "", {2}, all}}},
        {"a down station asked and silent waits another period",
         {1, 2},
         0,
         {{0, 2, T, "down", {2}, {1, 3}}, {3000, 2, T, "", {2}, {1, 3}}, {6001, 1, A, "", {2}, all}}},
        {"the window stays while any station is down, and goes with the last",
         {1, 2, 3},
         0,
         {{0, 2, T, "down", {2}, {1, 3}},
          {10, 3, T, "", {2, 3}, {1}},
          {20, 2, A, "", {3}, {1, 2}},
          {30, 3, E, "up", {}, all}}},
        {"retries first: a station is down after retryCount + 1 time-outs",
         {1, 2},
         1,
         {{0, 2, T, "", {}, all}, {10, 2, T, "down", {2}, {1, 3}}}},
        {"spoiled replies get two more tries; busy keeps a station up; one down for spoiled replies costs "
         "no time-out and is asked every pass",
         {1, 2},
         0,
         {{0, 2, G, "", {}, all},
          {1, 2, B, "", {}, all},
          {2, 2, B, "", {}, all},
          {3, 2, B, "", {}, all},
          {4, 2, G, "", {}, all},
          {5, 2, G, "", {}, all},
          {6, 2, G, "down", {2}, all},
          {7, 2, T, "", {2}, {1, 3}},
          {3008, 2, G, "", {2}, all},
          {3009, 2, A, "up", {}, all}}},
        {"a lost port is the whole line; any answer ends it, a down station stays down",
         {1, 2},
         0,
         {{0, 2, T, "down", {2}, {1, 3}},
          {10, 0, T, "", {2}, {1, 3}},
          {20, 1, T, "", {1, 2}, {3}},
          {3000, 2, A, "", {1}, {2, 3}},
          {4010, 1, A, "up", {}, all}}},
        {"a port lost while all was up shows the window; an answer hides it",
         {1},
         0,
         {{0, 0, T, "down", {}, all}, {10, 1, A, "up", {}, all}}},
    };
    const ExchangeTime start{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationLinks links(c.retryCount, 300ms);
        for (int station : c.stations) links.Know(station);
        for (const Step& step : c.steps) {
            SCOPED_TRACE("at " + std::to_string(step.at) + " ms");
            const ExchangeTime now = start + std::chrono::milliseconds(step.at);
            LinkChange change;
            if (step.station == 0) {
                change = links.PortLost();
            } else {
                links.Asked(step.station, now);  // as the exchange does before it asks
                change = links.After(step.station, step.outcome, now).link;
            }
            EXPECT_EQ(Name(change), step.window);
            EXPECT_EQ(links.DownStations(), step.down);
            std::vector<int> may;
            for (int station : all)
                if (links.MayAsk(station, now + 1ms)) may.push_back(station);
            EXPECT_EQ(may, step.mayAsk);
        }
    }
}

TEST(StationLinks, TheCadenceKeepsASilentStationsCostBelowAFifthOfTheLine) {
    // Each request to a silent station costs up to two reply time-outs.
    EXPECT_EQ(StationLinks(0, 100ms).ReaskPeriod(), 3000ms) << "a floor of a few seconds";
    EXPECT_EQ(StationLinks(0, 1000ms).ReaskPeriod(), 10000ms);
}

}  // namespace
}  // namespace sim
