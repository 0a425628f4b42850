/*
 * Checks the tree of draw objects that screens are built from. Dotted property paths resolve child
 * by child, names and property names match without regard to case, and unknown, malformed,
 * read-only or mistyped writes are refused and change nothing. Further tests check that a group's
 * index of child names follows additions, removals and renames, and that each kind keeps only its
 * changed styles while every style reads back. They also check that an attachment is dropped when
 * the configuration text or type code changes, and that moving a group or line carries its
 * descendants or points. Most tests build the same part with MakePart and read results back
 * through GetProperty.
 */
#include "engine/model/draw_object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A part as screens hold it: a group with picture groups SHAPE0/SHAPE1, each with a text and a rectangle.
std::unique_ptr<DrawObject> MakePart() {
    // Both shapes hold a txt1 and an rc2, so a path must name the shape to pick one. rc2 sits at
    // (10, 20), which gives the geometry test its offsets.
    auto part = std::make_unique<DrawObject>("group");
    part->SetName("Part");
    part->SetWidth(100);
    part->SetHeight(50);
    for (const char* shapeName : {"SHAPE0", "SHAPE1"}) {
        auto shape = std::make_unique<DrawObject>("group");
        shape->SetName(shapeName);
        auto text = std::make_unique<DrawObject>("text");
        text->SetName("txt1");
        auto rect = std::make_unique<DrawObject>("rect");
        rect->SetName("rc2");
        rect->SetLeft(10);
        rect->SetTop(20);
        shape->AddChild(std::move(text));
        shape->AddChild(std::move(rect));
        part->AddChild(std::move(shape));
    }
    return part;
}

// The set and get paths differ only in case, and each value keeps its type: an int 255, a double
// 42.5, a bool false. "name" without a dot addresses the part itself.
TEST(DrawObjectPaths, ValuesReadBackAsSetWhateverTheCaseOfThePath) {
    auto part = MakePart();
    struct Case {
        const char* setPath;
        Variant value;
        const char* getPath;
    } cases[] = {
        {"SHAPE0.txt1.text", std::string("ON"), "shape0.TXT1.Text"},
        {"SHAPE1.rc2.backColor", 255, "Shape1.Rc2.BACKCOLOR"},
        {"SHAPE0.visible", false, "shape0.Visible"},
        {"SHAPE1.rc2.Width", 42.5, "SHAPE1.rc2.width"},
        {"SHAPE0.txt1.fontsize", 20, "SHAPE0.txt1.FontSize"},
        {"name", std::string("Renamed"), "NAME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setPath);
        ASSERT_TRUE(part->SetProperty(c.setPath, c.value));
        auto read = part->GetProperty(c.getPath);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.value);
    }
}

// TextColor and fontcolor, and FillColor and backColor, reach one style each, so a write through
// one name reads back through the other.
TEST(DrawObjectPaths, EngineInterfaceNamesReachTheSameStyles) {
    auto part = MakePart();
    ASSERT_TRUE(part->SetProperty("SHAPE0.txt1.TextColor", 255));
    EXPECT_EQ(part->GetProperty("SHAPE0.txt1.fontcolor"), Variant(255));
    ASSERT_TRUE(part->SetProperty("SHAPE0.rc2.FillColor", 65280));
    EXPECT_EQ(part->GetProperty("SHAPE0.rc2.backColor"), Variant(65280));
}

TEST(DrawObjectPaths, VisibleTakesOneOrZeroAsWellAsBool) {
    auto part = MakePart();
    // An integer 0 or 1 is stored as a bool, so it reads back as Variant(false) or Variant(true).
    ASSERT_TRUE(part->SetProperty("SHAPE1.visible", 0));
    EXPECT_EQ(part->GetProperty("SHAPE1.visible"), Variant(false));
    ASSERT_TRUE(part->SetProperty("SHAPE1.visible", 1));
    EXPECT_EQ(part->GetProperty("SHAPE1.visible"), Variant(true));
}

TEST(DrawObjectPaths, UnknownObjectsAndPropertiesAreRefused) {
    auto part = MakePart();
    // Empty segments, a trailing dot and a segment after a property are malformed paths, and each
    // must fail for both reading and writing.
    for (const char* path : {"SHAPE9.visible", "SHAPE0.txt9.text", "SHAPE0.nosuch", "", ".", "SHAPE0.",
                             ".visible", "SHAPE0..txt1.text", "SHAPE0.txt1.text.more"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(part->GetProperty(path).has_value());
        EXPECT_FALSE(part->SetProperty(path, 1));
    }
    // Read-only and mistyped values are refused too, and leave the object as it was.
    EXPECT_FALSE(part->SetProperty("right", 5.0));
    EXPECT_FALSE(part->SetProperty("kind", std::string("rect")));
    EXPECT_FALSE(part->SetProperty("left", std::string("abc")));
    EXPECT_EQ(part->Left(), 0);
}

// A group of many children is searched through its index of names; the index must follow every change
// of the children, and a name given twice still finds the first child of that name.
TEST(DrawObjectChildren, FindChildFollowsAddsRemovalsAndRenames) {
    auto part = std::make_unique<DrawObject>("group");
    for (int i = 0; i < 32; ++i) {
        auto shape = std::make_unique<DrawObject>("group");
        shape->SetName("SHAPE" + std::to_string(i));
        part->AddChild(std::move(shape));
    }
    // Lookup ignores case, and SHAPE32 was never added.
    EXPECT_EQ(part->FindChild("shape17"), part->ChildAt(17));
    EXPECT_EQ(part->FindChild("SHAPE32"), nullptr);

    auto twin = std::make_unique<DrawObject>("text");
    twin->SetName("Shape5");
    // AddChild returns the new child, while the part keeps ownership. The twin is at index 32.
    DrawObject* second = part->AddChild(std::move(twin));
    EXPECT_EQ(part->FindChild("SHAPE5"), part->ChildAt(5));  // the first of the two

    // Renaming the first SHAPE5 leaves the twin as the one found. A rename through a property path
    // must update the index too.
    part->ChildAt(5)->SetName("Renamed");
    EXPECT_EQ(part->FindChild("SHAPE5"), second);
    EXPECT_EQ(part->FindChild("renamed"), part->ChildAt(5));
    ASSERT_TRUE(part->SetProperty("SHAPE6.name", std::string("Other")));
    EXPECT_EQ(part->FindChild("SHAPE6"), nullptr);

    part->TakeChild(second);
    EXPECT_EQ(part->FindChild("SHAPE5"), nullptr);
    // Removing child 0 shifts the rest down, so SHAPE31 is now ChildAt(30); the index has to
    // follow positions, not just names.
    part->TakeChild(part->ChildAt(0));
    EXPECT_EQ(part->FindChild("SHAPE31"), part->ChildAt(30));
}

// Objects keep only the styles that differ from their kind's defaults, but every style reads back.
TEST(DrawObjectStyles, EveryKindListsItsDefaultsAndWhatWasChanged) {
    // fillStyle defaults to 1 for rect, ellipse and image and to 0 otherwise. lineWidth defaults
    // to 0 only for text.
    struct Case {
        const char* kind;
        int fillStyle, lineWidth;
    } cases[] = {{"rect", 1, 1}, {"ellipse", 1, 1}, {"image", 1, 1},
                 {"group", 0, 1}, {"line", 0, 1},   {"text", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        DrawObject object(c.kind);
        EXPECT_EQ(object.StyleInt("fillStyle"), c.fillStyle);
        EXPECT_EQ(object.StyleInt("lineWidth"), c.lineWidth);
        EXPECT_EQ(object.StyleInt("fontsize"), 12);
        // BackStyle writes fillStyle, which styles[4] shows as 3. "frame" is an added style and is
        // listed last, after the kind's defaults.
        ASSERT_TRUE(object.SetProperty("BackStyle", 3));
        object.PutStyle("frame", 2);
        const auto styles = object.Styles();
        ASSERT_EQ(styles.size(), 16u);
        EXPECT_EQ(styles[4], (std::pair<std::string, Variant>{"fillStyle", 3}));
        EXPECT_EQ(styles.back(), (std::pair<std::string, Variant>{"frame", 2}));
        // A fresh object still has the default, so the write changed only this object's own store
        // and not the kind's defaults.
        EXPECT_EQ(DrawObject(c.kind).StyleInt("fillStyle"), c.fillStyle);  // the defaults did not move
    }
}

struct Note : Attachment {
    int value = 0;
};

// What the program keeps with an object is dropped when the texts it came from change.
TEST(DrawObjectAttachment, DroppedWhenTheConfigurationOrTypeChanges) {
    DrawObject part("group");
    const auto keep = [&part] { part.SetAttachment(std::make_shared<Note>()); };
    keep();
    // A new name and extra text keep the attachment. New configuration text or a new type code
    // drops it.
    part.SetName("Renamed");
    part.SetExtraText("extra");
    EXPECT_NE(part.GetAttachment(), nullptr);
    part.SetConfigText("1\r\n2");
    EXPECT_EQ(part.GetAttachment(), nullptr);
    keep();
    part.SetTypeCode(14);
    EXPECT_EQ(part.GetAttachment(), nullptr);
}

TEST(DrawObjectGeometry, MovingAGroupMovesEveryDescendantAndRightFollows) {
    auto part = MakePart();
    // Setting left 100 shifts rc2 from 10 to 110, and top 7 shifts it from 20 to 27. Right is 100
    // + width 100 = 200, and positions read back as doubles even when set as an int.
    ASSERT_TRUE(part->SetProperty("left", 100.0));
    ASSERT_TRUE(part->SetProperty("Top", 7));
    EXPECT_EQ(part->GetProperty("SHAPE1.rc2.left"), Variant(110.0));
    EXPECT_EQ(part->GetProperty("SHAPE1.rc2.top"), Variant(27.0));
    EXPECT_EQ(part->GetProperty("right"), Variant(200.0));
    // Moving a child does not move its parent.
    ASSERT_TRUE(part->SetProperty("SHAPE0.rc2.left", 0.0));
    EXPECT_EQ(part->Left(), 100);
}

TEST(DrawObjectGeometry, LinePointsMoveWithTheLineAndDefineItsBounds) {
    DrawObject line("line");
    // The point count must be set before the points. UpdateShape derives the bounds: least x 10,
    // least y 5, greatest x 50 and height 40 - 5 = 35. SetLeft(20) then moves every point by +10,
    // so point 1 goes from 50 to 60.
    line.SetPointCount(3);
    line.SetPointX(0, 10), line.SetPointY(0, 10);
    line.SetPointX(1, 50), line.SetPointY(1, 5);
    line.SetPointX(2, 30), line.SetPointY(2, 40);
    line.SetPointX(7, 99);  // outside the point count: ignored
    line.UpdateShape();
    EXPECT_EQ(line.Left(), 10);
    EXPECT_EQ(line.Top(), 5);
    EXPECT_EQ(line.Right(), 50);
    EXPECT_EQ(line.Height(), 35);
    line.SetLeft(20);
    EXPECT_EQ(line.Points()[1].x, 60);
}

}  // namespace
}  // namespace engine
