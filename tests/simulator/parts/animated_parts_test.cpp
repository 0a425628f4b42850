// The clock, picture, GIF, bar graph, meter, flow pipe and moving-shape parts, with the passes that
// drive them, on parts made by the project builder.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/drawing.h"
#include "simulator/parts/flow_pipe/handlers.h"
#include "simulator/parts/gif_display/handlers.h"
#include "simulator/parts/graphics_move/handlers.h"
#include "simulator/parts/picture_display/handlers.h"
#include "tests/simulator/parts/display_fixture.h"
#include "tools/projectbuilder/animated_parts.h"

namespace sim {
namespace {

using namespace test;

namespace pb = projectbuilder;

// A window's context: a page the parts lie on (the meter draws its needle there), the pass state and a
// clock the test sets.
class AnimatedTest : public DisplayTest {
  protected:
    // The view area of 800 × 600 is the panel size that the dynamic shapes are kept inside, as the
    // later tests trace.
    AnimatedTest() {
        NewPage();
        view.SetViewArea(0, 0, 800, 600);
        context.view = &view;
        context.windowSlots = &window;
        // The clock reads the member now on every call, so a test changes now and the next tick
        // shows the change.
        context.clock = [this] { return now; };
    }

    // A fresh drawing of one empty page, and fresh pass state.
    void NewPage() {
        auto drawing = std::make_unique<engine::Drawing>();
        drawing->AddPage()->SetSize(800, 600);
        view.SetDrawing(std::move(drawing));
        // Fresh window slots keep a previous case's state, such as its needle or flow step, out of
        // the next case.
        window = StateSlots(StateScope::Window);
    }
    // The page owns the placed part. The returned pointer stays valid until the page deletes the
    // object.
    engine::DrawObject* Place(std::unique_ptr<engine::DrawObject> part) {
        return view.CurrentPage()->AddObject(std::move(part));
    }
    // One refresh tick over the page as the window runs it: every object shown, then its handler run,
    // in page order; the flow pass ends it.
    void PageTick() {
        // The handlers run between BeginTick and TakeSnapshot of the fixture's lists, as in the
        // window's tick.
        lists.BeginTick();
        engine::Page& page = *view.CurrentPage();
        for (int i = 0; i < page.ObjectCount(); ++i) {
            engine::DrawObject& part = *page.ObjectAt(i);
            // Every object is shown first, so a handler that hides its part by its condition
            // decides for this tick. An object with no handler for its type code stays shown.
            part.SetVisible(true);
            if (RefreshHandler handler = RefreshHandlerFor(part.TypeCode())) handler(context, part);
        }
        lists.TakeSnapshot();
        // The flow pass runs once, after every handler of the tick.
        FlowPass(context);
    }
    void Write32(int word, std::int32_t value) {
        // The low word goes to `word` and the high word to word + 1. For example, -7 is
        // 0xFFFFFFF9, written as 0xFFF9 and then 0xFFFF.
        const auto bits = static_cast<std::uint32_t>(value);
        memory.WriteWord(Area::LW, word, static_cast<std::uint16_t>(bits & 0xFFFF));
        memory.WriteWord(Area::LW, word + 1, static_cast<std::uint16_t>(bits >> 16));
    }
    std::string Text(const engine::DrawObject& part) {
        return engine::VariantText(*part.GetProperty("SHAPE0.txt1.text"));
    }
    double Number(const engine::DrawObject& part, const std::string& path) {
        // -1 stands for a property that is missing or not a number.
        return engine::VariantNumber(*part.GetProperty(path)).value_or(-1);
    }
    // The frames 1..32 that are visible.
    std::vector<int> Frames(const engine::DrawObject& part) {
        // The children rect1 to rect32 are the frames, and a frame counts only if its visible
        // property reads true.
        std::vector<int> shown;
        for (int frame = 1; frame <= 32; ++frame)
            if (auto v = part.GetProperty("rect" + std::to_string(frame) + ".visible");
                v && engine::VariantBool(*v))
                shown.push_back(frame);
        return shown;
    }
    std::vector<engine::DrawObject*> Named(const std::string& name) {
        // The list keeps every object with the name, so duplicates show up and the tests can count
        // them.
        std::vector<engine::DrawObject*> found;
        engine::Page& page = *view.CurrentPage();
        for (int i = 0; i < page.ObjectCount(); ++i)
            if (page.ObjectAt(i)->Name() == name) found.push_back(page.ObjectAt(i));
        return found;
    }

    engine::View view;
    StateSlots window;  // the window's state slots, made fresh from the rows by NewPage
    // The fields give day 5, month 3, year 24 and time 07:04:09. The cases below are built from
    // these fields.
    ClockReading now{.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 4, .second = 9, .dayOfWeek = 2};
};

std::vector<pb::FrameFile> FrameFiles(int count) {
    // Every frame names the same file, since the tests count frames and never compare their
    // images.
    return std::vector<pb::FrameFile>(static_cast<std::size_t>(count), pb::FrameFile{"frame.png"});
}

// Traced from the cases: date format 0 is day/month/year, 1 is month/day/year and 2 is
// year/month/day. Format 3 is day.month.year, 7 is month-day-year and 8 is year-month-day. Formats
// 9 and -1 give empty text. Time formats 0 and 2 give hours and minutes, and format 1 adds the
// seconds.
TEST_F(AnimatedTest, ClockTextsFollowThePanelClock) {
    struct Case {
        bool date;
        int format;
        const char* text;
    } cases[] = {
        {true, 0, "05/03/24"}, {true, 1, "03/05/24"}, {true, 2, "24/03/05"},  {true, 3, "05.03.24"},
        {true, 7, "03-05-24"}, {true, 8, "24-03-05"}, {true, 9, ""},          {true, -1, ""},
        {false, 0, "07:04"},   {false, 2, "07:04"},   {false, 1, "07:04:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.date ? "date format " : "time format ") + std::to_string(c.format));
        auto part = c.date ? pb::DateDisplay({.format = c.format}) : pb::TimeDisplay({.format = c.format});
        // The stale text proves that an empty result was written by the handler and not left from
        // the build.
        part->SetProperty("SHAPE0.txt1.text", std::string("stale"));
        Tick({part.get()});
        EXPECT_EQ(Text(*part), c.text);
        // Of the part's two pictures, only picture 0 shows.
        EXPECT_EQ(VisiblePictures(*part, 2), std::vector<int>{0});
    }
}

TEST_F(AnimatedTest, WeekDisplayShowsTodayAndBlinksOnlyOnItsDay) {
    pb::WeekDisplayOptions options;
    // The day of week counts from 0 for Sunday, so index 2 is Tuesday.
    options.blink[2] = true;  // Tuesday
    options.texts[6] = "Sat urday";
    auto week = pb::WeekDisplay(options);
    const int first = options.blinkColour, second = options.secondColour;

    now.dayOfWeek = 0;
    Tick({week.get()});
    EXPECT_EQ(Text(*week), "Sun");
    // Sunday is not a blink day, so a blink pass leaves the background off the second colour.
    BlinkPass(context);
    EXPECT_NE(PictureColour(*week, 0, "rc2", "backColor"), second) << "no blink on a Sunday";

    now.dayOfWeek = 6;
    Tick({week.get()});
    EXPECT_EQ(Text(*week), "Sat urday") << "the text as written, past its first space";

    now.dayOfWeek = 2;
    Tick({week.get()});
    EXPECT_EQ(Text(*week), "Tue");
    // On a blink day, the first pass sets the background to the second colour and the text to the
    // blink colour. The next pass turns the background back, so passes alternate.
    BlinkPass(context);
    EXPECT_EQ(PictureColour(*week, 0, "rc2", "backColor"), second);
    EXPECT_EQ(PictureColour(*week, 0, "txt1", "fontcolor"), first);
    BlinkPass(context);
    EXPECT_EQ(PictureColour(*week, 0, "rc2", "backColor"), first);
}

TEST_F(AnimatedTest, PictureDisplayPicksItsFrameByValue) {
    auto word = pb::PictureDisplay(
        {.mode = 1, .wordSize = 1, .address = pb::PanelAddress("LW", 10), .frames = FrameFiles(4)});
    auto bit = pb::PictureDisplay({.mode = 0, .address = pb::PanelAddress("LB", 5), .frames = FrameFiles(4)});
    struct Case {
        std::int32_t value;
        std::vector<int> main, popup;
    } cases[] = {{0, {1}, {1}}, {3, {4}, {3}}, {9, {4}, {4}}, {1000, {4}, {4}}, {-7, {1}, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Write32(10, c.value);
        Tick({word.get()});
        EXPECT_EQ(Frames(*word), c.main);
        RefreshPictureDisplayPopup(context, *word);
        EXPECT_EQ(Frames(*word), c.popup);
    }
    // LB5 is still clear here, so bit mode shows frame 1. Setting the bit moves it to frame 2.
    Tick({bit.get()});
    EXPECT_EQ(Frames(*bit), std::vector<int>{1});
    memory.WriteBit(Area::LB, 5, true);
    Tick({bit.get()});
    EXPECT_EQ(Frames(*bit), std::vector<int>{2});

    // Hidden: every frame is hidden.
    auto hidden = pb::PictureDisplay({.frame = {.show = {.byBit = true, .bit = pb::PanelAddress("LB", 9)}},
                                      .mode = 1,
                                      .address = pb::PanelAddress("LW", 10),
                                      .frames = FrameFiles(4)});
    // LB9 is never written in this test, so the condition keeps the part hidden.
    Tick({hidden.get()});
    EXPECT_TRUE(Frames(*hidden).empty());
}

TEST_F(AnimatedTest, AutomaticPicturesStepTogetherAndGifsLoop) {
    // The two displays are built alike, so they must show the same frame on every picture pass.
    auto first = Place(pb::PictureDisplay({.mode = 2, .steps = 2, .frames = FrameFiles(3)}));
    auto second = Place(pb::PictureDisplay({.mode = 2, .steps = 2, .frames = FrameFiles(3)}));
    auto gif = Place(pb::GifDisplay({.frames = FrameFiles(3)}));
    PageTick();

    std::vector<std::vector<int>> firstSeen, secondSeen, gifSeen;
    for (int tick = 0; tick < 4; ++tick) {
        PicturePass(context);
        GifPass(context);
        firstSeen.push_back(Frames(*first));
        secondSeen.push_back(Frames(*second));
        gifSeen.push_back(Frames(*gif));
    }
    // The picture clock runs 100, 200, 300, 400: a period of 200 steps on the second and fourth tick.
    EXPECT_EQ(firstSeen[1], std::vector<int>{1});
    EXPECT_EQ(firstSeen[3], std::vector<int>{2});
    EXPECT_EQ(firstSeen, secondSeen);
    // The GIF steps one frame for each GifPass and wraps from frame 3 back to 1.
    EXPECT_EQ(gifSeen, (std::vector<std::vector<int>>{{1}, {2}, {3}, {1}}));
}

// Hidden by its condition, an automatic picture display shows no frame until it is shown again, however
// many picture ticks pass.
TEST_F(AnimatedTest, HiddenAutomaticPictureDoesNotStep) {
    auto* pictures =
        Place(pb::PictureDisplay({.frame = {.show = {.byBit = true, .bit = pb::PanelAddress("LB", 9)}},
                                  .mode = 2,
                                  .steps = 1,
                                  .frames = FrameFiles(3)}));
    // While LB9 is set, the display shows and the first picture pass gives frame 1.
    memory.WriteBit(Area::LB, 9, true);
    PageTick();
    PicturePass(context);
    EXPECT_EQ(Frames(*pictures), std::vector<int>{1});
    memory.WriteBit(Area::LB, 9, false);
    PageTick();
    // Six passes would step a shown display through all three frames twice, yet no frame may
    // appear.
    for (int tick = 0; tick < 6; ++tick) {
        PicturePass(context);
        EXPECT_TRUE(Frames(*pictures).empty()) << "tick " << tick;
    }
}

// Steps beyond what 32 bits hold in 100 ms units never come round (and do not overflow).
TEST_F(AnimatedTest, AutomaticPictureWithHugeStepsStaysPut) {
    // 21474837 steps of 100 ms make 2147483700, just above the 32-bit signed maximum of
    // 2147483647.
    auto* pictures = Place(pb::PictureDisplay({.mode = 2, .steps = 21474837, .frames = FrameFiles(3)}));
    PageTick();
    const std::vector<int> before = Frames(*pictures);
    // 600 passes are far fewer than such a period, so the frame stays the same.
    for (int tick = 0; tick < 600; ++tick) PicturePass(context);
    EXPECT_EQ(Frames(*pictures), before);
}

TEST_F(AnimatedTest, HiddenGifNeverSteps) {
    // LB9 is never set, so the GIF is hidden from the first tick.
    auto gif = Place(pb::GifDisplay(
        {.frame = {.show = {.byBit = true, .bit = pb::PanelAddress("LB", 9)}}, .frames = FrameFiles(3)}));
    PageTick();
    GifPass(context);
    EXPECT_TRUE(Frames(*gif).empty());
}

TEST_F(AnimatedTest, BarGraphSizesAndColoursItsBar) {
    // The rect gives left 10, top 20, width 30 and height 200. The bar's full height is 200.
    const pb::PartFrame frame{.rect = {10, 20, 30, 200}};
    // Traced from the cases, with the default range of 0 to 100: 25 upward fills a quarter, 50
    // high and 150 below the top. Centred at 50, 30 fills 40 downward from the centre line at 100,
    // and 75 fills 50 upward to 50. Downward, the bar grows from the top. 150 is held to the full
    // 200. With a minimum of 10, the value 5 gives an empty bar at the bottom.
    struct Case {
        const char* what;
        pb::BarGraphOptions options;
        std::int32_t value;
        double height, top;  // top below the part's top
        int colour;
    } cases[] = {
        {"up", {.frame = frame}, 25, 50, 150, 0},
        {"centred, below the centre", {.frame = frame, .centreMode = 1, .centre = "50"}, 30, 40, 100, 0},
        {"centred, above the centre", {.frame = frame, .centreMode = 1, .centre = "50"}, 75, 50, 50, 0},
        {"down", {.frame = frame, .direction = 1}, 25, 50, 0, 0},
        {"beyond the maximum", {.frame = frame}, 150, 200, 0, 0},
        {"below the minimum", {.frame = frame, .minimum = "10"}, 5, 0, 200, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.options.address = pb::PanelAddress("LW", 10);
        auto bar = pb::BarGraph(c.options);
        // The value is written as one 16-bit word.
        memory.WriteWord(Area::LW, 10, static_cast<std::uint16_t>(c.value));
        Tick({bar.get()});
        EXPECT_DOUBLE_EQ(Number(*bar, "RECT_BANG.Height"), c.height);
        EXPECT_DOUBLE_EQ(Number(*bar, "RECT_BANG.Top") - 20, c.top);
        for (const char* child : {"RECT_BANG", "RECT_BACK", "RECT_BASE"})
            EXPECT_TRUE(engine::VariantBool(*bar->GetProperty(std::string(child) + ".visible")))
                << child << ": the bar, its background and the frame the designer drew stay shown";
    }
}

TEST_F(AnimatedTest, BarGraphWithEqualLimitsStaysWhereItIs) {
    auto bar = pb::BarGraph({.frame = {.rect = {0, 0, 30, 200}},
                             .address = pb::PanelAddress("LW", 10),
                             .minimum = "50",
                             .maximum = "50"});
    // With the minimum equal to the maximum, the range is empty. The bar keeps the height it was
    // built with.
    const double height = Number(*bar, "RECT_BANG.Height");
    memory.WriteWord(Area::LW, 10, 70);
    Tick({bar.get()});
    EXPECT_DOUBLE_EQ(Number(*bar, "RECT_BANG.Height"), height);
}

TEST_F(AnimatedTest, AlarmColoursCompareStrictly) {
    pb::BarGraphOptions options{.frame = {.rect = {0, 0, 30, 200}},
                                .address = pb::PanelAddress("LW", 10),
                                .alarmColours = true,
                                .low = "20",
                                .high = "80"};
    auto bar = pb::BarGraph(options);
    struct Case {
        std::uint16_t value;
        int back;
    } cases[] = {{19, options.lowBack}, {20, options.back}, {80, options.back}, {81, options.highBack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        memory.WriteWord(Area::LW, 10, c.value);
        Tick({bar.get()});
        EXPECT_EQ(engine::VariantInt(*bar->GetProperty("RECT_BANG.backColor")), c.back);
    }
}

TEST_F(AnimatedTest, MeterNeedlePointsByValueAndIsReplacedEveryTick) {
    auto meter =
        Place(pb::Meter({.frame = {.rect = {100, 100, 110, 110}}, .address = pb::PanelAddress("LW", 10)}));
    // The centre is 100 + 110 / 2 = 155 on both axes, and the radius is 55 - 5 = 50.
    const double cx = 155, cy = 155, radius = 110.0 / 2 - 5;
    struct Case {
        std::uint16_t value;
        double x, y;
    } cases[] = {{0, cx - radius, cy}, {50, cx, cy - radius}, {100, cx + radius, cy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        memory.WriteWord(Area::LW, 10, c.value);
        // Five ticks per value check that each tick replaces the needle and never adds one.
        for (int tick = 0; tick < 5; ++tick) PageTick();
        const std::vector<engine::DrawObject*> needles = Named("LLL1");
        ASSERT_EQ(needles.size(), 1u);
        const engine::PointD tip = needles[0]->Points().back();
        EXPECT_NEAR(tip.x, c.x, 1e-9);
        EXPECT_NEAR(tip.y, c.y, 1e-9);
    }
    // The dial's own needle line stays hidden, and the drawn object LLL1 takes its place.
    EXPECT_FALSE(engine::VariantBool(*meter->GetProperty("Meter.L2.visible")));
    // Only the meter and its one needle remain on the page.
    EXPECT_EQ(view.CurrentPage()->ObjectCount(), 2);
}

// A meter replaces only the needle it drew: page objects that carry a needle's name, the meter itself
// included, and registered parts among them, stay on the page and keep working.
TEST_F(AnimatedTest, MeterDeletesOnlyItsOwnNeedle) {
    struct Case {
        const char* what;
        bool meterNamedLikeNeedle, partBefore;
    } cases[] = {{"a GIF display named LLL1 before the meter", false, true},
                 {"the meter itself named LLL1", true, false},
                 {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPage();
        engine::DrawObject* other = nullptr;
        // This GIF carries the needle's name, and the meter must neither delete it nor take it for
        // its needle.
        if (c.partBefore) other = Place(pb::GifDisplay({.frame = {.name = "LLL1"}, .frames = FrameFiles(2)}));
        auto* meter = Place(pb::Meter(
            {.frame = {.name = c.meterNamedLikeNeedle ? "LLL1" : "dial", .rect = {100, 100, 110, 110}},
             .address = pb::PanelAddress("LW", 10)}));
        const int parts = view.CurrentPage()->ObjectCount();
        for (int tick = 0; tick < 3; ++tick) {
            // The values 0, 30 and 60 move the needle on every tick, so each tick replaces it.
            memory.WriteWord(Area::LW, 10, static_cast<std::uint16_t>(30 * tick));
            PageTick();
            // The GIF pass runs each tick to check that the GIF named like a needle keeps working.
            GifPass(context);
        }
        engine::Page& page = *view.CurrentPage();
        ASSERT_EQ(page.ObjectCount(), parts + 1) << "the parts and one needle";
        // The meter keeps its place. The new needle is appended after all the parts.
        EXPECT_EQ(page.ObjectAt(parts - 1), meter);
        if (other) {
            EXPECT_EQ(page.ObjectAt(0), other);
        }
        // The default style draws its needle as a two-point line.
        EXPECT_EQ(page.ObjectAt(parts)->Points().size(), 2u);
    }
}

// The needle is an object of its own on the page, which the refresh tick shows with every object; a
// hidden meter takes it away, and a shown one draws it again.
TEST_F(AnimatedTest, HiddenMeterHidesItsNeedle) {
    Place(pb::Meter(
        {.frame = {.rect = {100, 100, 110, 110}, .show = {.byBit = true, .bit = pb::PanelAddress("LB", 9)}},
         .address = pb::PanelAddress("LW", 10)}));
    const auto visibleNeedles = [this] {
        int shown = 0;
        for (const engine::DrawObject* needle : Named("LLL1")) shown += needle->Visible() ? 1 : 0;
        return shown;
    };
    memory.WriteBit(Area::LB, 9, true);
    PageTick();
    EXPECT_EQ(visibleNeedles(), 1);
    memory.WriteBit(Area::LB, 9, false);
    // Two ticks pass after hiding, so a needle drawn before the hiding has had a tick to go away.
    PageTick();
    PageTick();
    EXPECT_EQ(visibleNeedles(), 0);
    memory.WriteBit(Area::LB, 9, true);
    PageTick();
    EXPECT_EQ(visibleNeedles(), 1);
    // After hiding and showing again, the page still holds only the meter and one needle.
    EXPECT_EQ(view.CurrentPage()->ObjectCount(), 2);
}

TEST_F(AnimatedTest, MeterNeedleStyles) {
    struct Case {
        int style;
        std::size_t points;
        int fill;
    } cases[] = {{0, 2, 0}, {1, 2, 0}, {2, 5, 1}, {3, 3, 1}, {4, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Place(pb::Meter(
            {.frame = {.rect = {0, 0, 110, 110}}, .address = pb::PanelAddress("LW", 10), .style = c.style}));
        memory.WriteWord(Area::LW, 10, 30);
        PageTick();
        const engine::DrawObject& needle = *Named("LLL1").at(0);
        EXPECT_EQ(needle.Points().size(), c.points);
        EXPECT_EQ(needle.StyleInt("fillStyle"), c.fill);
        for (const engine::PointD& p : needle.Points()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // Clearing the page after each case lets the next case's Named("LLL1").at(0) find its own
        // needle.
        view.CurrentPage()->GetSelection().Clear();
        for (int i = 0; i < view.CurrentPage()->ObjectCount(); ++i)
            view.CurrentPage()->GetSelection().Add(view.CurrentPage()->ObjectAt(i));
        view.CurrentPage()->DeleteSelected();
    }
}

// A popup window's meter draws the plain line whatever its style and colours the dial's own needle.
TEST_F(AnimatedTest, PopupMeterDrawsThePlainLine) {
    auto* meter = Place(pb::Meter({.frame = {.rect = {0, 0, 110, 110}},
                                   .address = pb::PanelAddress("LW", 10),
                                   .style = 2,
                                   .popupNeedleColour = 1234}));
    // The meter has a popup handler of its own, while the bit lamp shares its normal one, as the
    // check below shows.
    RefreshHandler popup = PopupRefreshHandlerFor(CodeOf(PartType::Meter));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup, RefreshHandlerFor(CodeOf(PartType::Meter)));
    lists.BeginTick();
    // One popup refresh draws a two-point needle even with style 2. It also gives the dial's own
    // needle the popup colour.
    popup(context, *meter);
    lists.TakeSnapshot();
    EXPECT_EQ(Named("LLL1").at(0)->Points().size(), 2u);
    EXPECT_EQ(engine::VariantInt(*meter->GetProperty("Meter.L2.LineColor")), 1234);
    EXPECT_EQ(PopupRefreshHandlerFor(CodeOf(PartType::BitLamp)),
              RefreshHandlerFor(CodeOf(PartType::BitLamp)));
}

TEST_F(AnimatedTest, MeterWithoutRangeKeepsItsNeedle) {
    Place(pb::Meter({.frame = {.rect = {0, 0, 110, 110}}, .address = pb::PanelAddress("LW", 10)}));
    PageTick();
    auto* part = view.CurrentPage()->ObjectAt(0);
    // The new config text sets the minimum and the maximum to 5, which leaves no range for the
    // next tick.
    part->SetConfigText(
        pb::Meter({.address = pb::PanelAddress("LW", 10), .minimum = "5", .maximum = "5"})->ConfigText());
    const engine::PointD before = Named("LLL1").at(0)->Points().back();
    memory.WriteWord(Area::LW, 10, 90);
    PageTick();
    ASSERT_EQ(Named("LLL1").size(), 1u);
    // With no range, the value 90 does not move the needle, and no second needle appears.
    EXPECT_DOUBLE_EQ(Named("LLL1")[0]->Points().back().x, before.x);
}

// A float that is not a number shows the part's empty state: the bar empty, the needle at the minimum.
// Neither comparison with the limits holds for NaN, so it used to reach the drawing unclamped.
TEST_F(AnimatedTest, NotANumberShowsTheEmptyState) {
    // Write32 puts the pattern into two words, which the float format (6) reads as one value.
    constexpr std::int32_t kNaN = 0x7FC00000;
    constexpr int kFloat = 6;
    struct Case {
        const char* what;
        bool meter;
        std::string minimum;
    } cases[] = {{"bar graph", false, "0"}, {"bar graph from 20", false, "20"}, {"meter", true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPage();
        Write32(10, kNaN);
        if (!c.meter) {
            auto* bar = Place(pb::BarGraph({.frame = {.rect = {10, 20, 30, 200}},
                                            .address = pb::PanelAddress("LW", 10),
                                            .dataType = kFloat,
                                            .minimum = c.minimum}));
            PageTick();
            // An empty bar ends at the part's bottom: top 20 + height 200 = 220, whatever the
            // minimum.
            EXPECT_DOUBLE_EQ(Number(*bar, "RECT_BANG.Height"), 0);
            EXPECT_DOUBLE_EQ(Number(*bar, "RECT_BANG.Top"), 220);
            continue;
        }
        Place(pb::Meter({.frame = {.rect = {100, 100, 110, 110}},
                         .address = pb::PanelAddress("LW", 10),
                         .dataType = kFloat,
                         .minimum = c.minimum}));
        PageTick();
        const std::vector<engine::DrawObject*> needles = Named("LLL1");
        ASSERT_EQ(needles.size(), 1u) << "the meter draws its needle";
        const engine::PointD tip = needles[0]->Points().back();
        // The tip sits where the value 0 puts it: 50 left of the centre 155, at the centre's
        // height.
        EXPECT_NEAR(tip.x, 155 - (110.0 / 2 - 5), 1e-9);
        EXPECT_NEAR(tip.y, 155, 1e-9);
    }
}

// A 32-bit size register below zero gives the shape no size rather than a negative one.
TEST_F(AnimatedTest, NegativeSizesGiveNoSize) {
    struct Case {
        const char* what;
        bool circle;
        std::int32_t width, height;
    } cases[] = {{"circle radius", true, -40, 0},
                 {"rectangle width", false, -5, 30},
                 {"rectangle height", false, 30, -70000},
                 {"rectangle both", false, INT32_MIN, -1}};
    // Each case gives the width and height two words each. -70000 and INT32_MIN need more than 16
    // bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Write32 fills x at LW10–11, y at LW12–13, width at LW14–15 and height at LW16–17.
        Write32(10, 100);
        Write32(12, 100);
        Write32(14, c.width);
        Write32(16, c.height);
        const pb::DynamicShapeOptions options{.frame = {.rect = {300, 200, 40, 40}},
                                              .address = pb::PanelAddress("LW", 10),
                                              .size = true,
                                              .valueWidth = 1};
        auto shape = c.circle ? pb::DynamicCircle(options) : pb::DynamicRectangle(options);
        Tick({shape.get()});
        EXPECT_GE(shape->Width(), 0);
        EXPECT_GE(shape->Height(), 0);
        if (!c.circle) {
            // A negative width becomes 0, while a positive one is kept. For example, -5 gives 0
            // and 30 stays 30.
            EXPECT_EQ(shape->Width(), std::max(0, c.width));
            EXPECT_EQ(shape->Height(), std::max(0, c.height));
        }
    }
}

// The pieces of a pipe of two segments lit by each flow step.
std::vector<int> Lit(const engine::DrawObject& pipe, int highBack) {
    std::vector<int> lit;
    // A pipe of two segments has pieces 2 to 7. A piece counts as lit when its background is the
    // highlight colour.
    for (int piece = 2; piece <= 7; ++piece)
        if (engine::VariantInt(*pipe.GetProperty("pipe" + std::to_string(piece) + ".BackColor")) == highBack)
            lit.push_back(piece);
    return lit;
}

TEST_F(AnimatedTest, FlowRunsInBothDirectionsAtItsSpeed) {
    // Traced from the cases: direction 1 lights 2 and 5, then 3 and 6, then 4 and 7, and wraps.
    // Direction 0 runs that cycle backwards. Speed 1 lights nothing on the first tick and then
    // holds each step for three ticks.
    struct Case {
        int direction, speed;
        std::vector<std::vector<int>> lit;
    } cases[] = {
        {1, 0, {{2, 5}, {3, 6}, {4, 7}, {2, 5}}},
        {0, 0, {{3, 6}, {2, 5}, {4, 7}, {3, 6}}},
        {1, 1, {{}, {2, 5}, {2, 5}, {2, 5}, {3, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + " speed " + std::to_string(c.speed));
        NewPage();
        pb::FlowPipeOptions options{
            .control = pb::PanelAddress("LB", 3), .segments = 2, .speed = c.speed, .direction = c.direction};
        auto pipe = Place(pb::FlowPipe(options));
        memory.WriteBit(Area::LB, 3, true);
        std::vector<std::vector<int>> seen;
        for (std::size_t tick = 0; tick < c.lit.size(); ++tick) {
            PageTick();
            seen.push_back(Lit(*pipe, options.highBack));
        }
        EXPECT_EQ(seen, c.lit);
    }
}

// A pipe longer than a hundred segments runs its highlight along all its pieces.
TEST_F(AnimatedTest, FlowRunsAlongALongPipe) {
    pb::FlowPipeOptions options{
        .frame = {.rect = {0, 0, 760, 20}}, .control = pb::PanelAddress("LB", 3), .segments = 150};
    auto pipe = Place(pb::FlowPipe(options));
    memory.WriteBit(Area::LB, 3, true);
    PageTick();
    // Three pieces per segment, counted from 2, make the last piece 3 × 150 + 1 = 451.
    const int last = 3 * options.segments + 1;
    for (int piece : {last - 1, last}) {
        SCOPED_TRACE(piece);
        EXPECT_TRUE(engine::VariantBool(*pipe->GetProperty("pipe" + std::to_string(piece) + ".visible")));
    }
    // The first step of direction 1 lights the pieces n with n mod 3 = 2: 449 of the last three.
    const auto back = [&](int piece) {
        return engine::VariantInt(*pipe->GetProperty("pipe" + std::to_string(piece) + ".BackColor"));
    };
    // Only 449 of the last three pieces satisfies n mod 3 = 2, since 449 = 3 × 149 + 2.
    EXPECT_EQ(back(last - 2), options.highBack);
    EXPECT_EQ(back(last - 1), options.back);
    EXPECT_EQ(back(last), options.back);
}

TEST_F(AnimatedTest, FlowKeepsItsColoursWhileTheBitIsOff) {
    pb::FlowPipeOptions options{.control = pb::PanelAddress("LB", 3), .segments = 2};
    auto pipe = Place(pb::FlowPipe(options));
    memory.WriteBit(Area::LB, 3, true);
    PageTick();
    // With the bit off, the flow neither steps nor clears, so the first step's pieces 2 and 5 stay
    // lit.
    memory.WriteBit(Area::LB, 3, false);
    PageTick();
    PageTick();
    EXPECT_EQ(Lit(*pipe, options.highBack), (std::vector<int>{2, 5}));
}

TEST_F(AnimatedTest, DynamicShapesStayInsideThePanel) {
    auto circle = pb::DynamicCircle(
        {.frame = {.rect = {300, 300, 40, 40}}, .address = pb::PanelAddress("LW", 10), .position = true});
    memory.WriteWord(Area::LW, 10, 10);
    memory.WriteWord(Area::LW, 11, 10);
    Tick({circle.get()});
    // With position only, the words 10 and 10 leave the circle at left and top 0, and its width
    // stays the built 40.
    EXPECT_EQ(circle->Left(), 0);
    EXPECT_EQ(circle->Top(), 0);
    EXPECT_EQ(circle->Width(), 40);

    auto sized = pb::DynamicCircle(
        {.frame = {.rect = {300, 200, 40, 40}}, .address = pb::PanelAddress("LW", 10), .size = true});
    memory.WriteWord(Area::LW, 12, 1000);
    Tick({sized.get()});
    // A radius of 1000 is held to half of the panel's 800 width, which gives a width of 800.
    EXPECT_EQ(sized->Width(), 800) << "the radius is cut to half the panel width";

    auto rectangle = pb::DynamicRectangle({.frame = {.rect = {100, 50, 50, 30}},
                                           .address = pb::PanelAddress("LW", 20),
                                           .size = true,
                                           .fixedCorner = 1});
    memory.WriteWord(Area::LW, 22, 200);
    memory.WriteWord(Area::LW, 23, 30);
    Tick({rectangle.get()});
    // The rectangle's right edge at 100 + 50 = 150 stays put. The wanted width of 200 is held to
    // the 150 left of that edge, which puts left at 0.
    EXPECT_EQ(rectangle->Width(), 150);
    EXPECT_EQ(rectangle->Left(), 0);
}

// With both position and size controlled, the size is limited from the edges the value places the
// rectangle at: it stays inside the panel (800 x 600) and stands still from tick to tick.
TEST_F(AnimatedTest, RectangleWithPositionAndSizeStaysInsideAndStill) {
    struct Case {
        const char* what;
        std::uint16_t x, y, w, h;
        double left, top, width, height;
    } cases[] = {
        {"past the right edge", 700, 10, 200, 50, 700, 10, 100, 50},
        {"past the bottom edge", 10, 550, 50, 100, 10, 550, 50, 50},
        {"inside", 100, 100, 200, 100, 100, 100, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rectangle = pb::DynamicRectangle({.frame = {.rect = {0, 0, 100, 50}},
                                               .address = pb::PanelAddress("LW", 20),
                                               .position = true,
                                               .size = true});
        for (int word = 0; word < 4; ++word)
            memory.WriteWord(Area::LW, 20 + word,
                             std::array{c.x, c.y, c.w, c.h}[static_cast<std::size_t>(word)]);
        // Four ticks check that the limited size does not shift from tick to tick.
        for (int tick = 0; tick < 4; ++tick) {
            SCOPED_TRACE("tick " + std::to_string(tick));
            Tick({rectangle.get()});
            EXPECT_EQ(rectangle->Left(), c.left);
            EXPECT_EQ(rectangle->Top(), c.top);
            EXPECT_EQ(rectangle->Width(), c.width);
            EXPECT_EQ(rectangle->Height(), c.height);
        }
    }
}

TEST_F(AnimatedTest, HiddenDynamicShapeKeepsItsPlace) {
    auto circle = pb::DynamicCircle(
        {.frame = {.rect = {300, 300, 40, 40}, .show = {.byBit = true, .bit = pb::PanelAddress("LB", 9)}},
         .address = pb::PanelAddress("LW", 10),
         .position = true});
    memory.WriteWord(Area::LW, 10, 10);
    Tick({circle.get()});
    // LB9 is clear, so the hidden circle keeps its built left of 300 despite the position word.
    EXPECT_EQ(circle->Left(), 300);
    EXPECT_FALSE(circle->Visible());
}

TEST_F(AnimatedTest, GraphicsMoveFromItsHome) {
    struct Case {
        const char* what;
        pb::GraphicsMoveOptions options;
        std::int32_t value;
        double dx, dy;
    } cases[] = {
        {"mode 0 beyond b", {.mode = 0, .a = 0, .b = 100}, 150, 100, 0},
        {"mode 0 below a", {.mode = 0, .a = 0, .b = 100}, -5, 0, 0},
        {"mode 1", {.mode = 1, .a = 0, .b = 100}, 30, 0, 30},
        {"mode 5", {.mode = 5, .a = 0, .b = 1000, .c = 0, .d = 200}, 500, 100, 0},
        {"mode 3", {.mode = 3, .a = 0, .b = 500, .c = 0, .d = 1000}, 200, 100, 0},
        {"mode 3 with equal scale limits", {.mode = 3, .a = 0, .b = 200, .c = 7, .d = 7}, 500, 0, 0},
        {"mode 6 with equal limits", {.mode = 6, .a = 4, .b = 4, .c = 0, .d = 10}, 4, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPage();
        // The frame's left of 50 and top of 60 are the home that the expected moves are added to.
        c.options.frame.rect = {50, 60, 20, 20};
        c.options.valueWidth = 1;
        c.options.address = pb::PanelAddress("LW", 10);
        auto part = Place(pb::GraphicsMove(c.options));
        // The homes are taken before any tick moves the part.
        TakeHomePositions(context);
        // The move value sits at LW12–13, after the state word at LW10.
        Write32(12, c.value);
        PageTick();
        MovePass(context);
        MovePass(context);  // moving again from the home, not from where the part stands
        EXPECT_DOUBLE_EQ(part->Left(), 50 + c.dx);
        EXPECT_DOUBLE_EQ(part->Top(), 60 + c.dy);
    }
}

TEST_F(AnimatedTest, GraphicsMoveShowsItsStatePicture) {
    auto part =
        pb::GraphicsMove({.address = pb::PanelAddress("LW", 10), .pictures = std::vector<pb::Picture>(4)});
    struct Case {
        std::uint16_t state;
        std::vector<int> shown;
    } cases[] = {{9, {3}}, {2, {2}}};
    for (const Case& c : cases) {
        memory.WriteWord(Area::LW, 10, c.state);
        Tick({part.get()});
        EXPECT_EQ(VisiblePictures(*part, 4), c.shown) << c.state;
    }
}

}  // namespace
}  // namespace sim
