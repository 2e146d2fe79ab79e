/*
 * Checks the AddBase functions that create an item from plain numbers and add it to a label. One
 * table drives the main test: each case makes its item in a fresh TStyledLabel, then its type,
 * points, colour, pen and back colour are compared, and a single undo has to empty the label
 * again. The other tests expect an exception and a label that is still empty.
 */
#include "core/kzv_base_layer.h"
#include "test_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

// A label whose active layer has a style of its own.
struct TStyledLabel : TTestLabel {
    TStyledLabel() {
        // Becomes layer 2, behind the one the label starts with. Its 0.4 mm pen is read back from
        // the items as 400.
        TKZVLayer& layer = AddLayer();
        layer.SetColor(0xFF112233);
        layer.SetBackColor(0xFF445566);
        layer.SetPenWidth(0.4f);
        SetActiveLayer(2);
    }
};

TEST(LabelFactory, NewItemsTakeTheirPointsAndTheActiveLayersStyle) {
    using enum TKZVItemType;
    struct Case {
        const char* name;
        std::function<TKZVBaseItem*(TKZVBaseLabel&)> make;
        TKZVItemType type;
        TKZVPtoA points;
        // Whether the kind takes over the layer's pen width and back colour; the line colour is
        // expected of every case.
        bool pen, back;
    };
    // The points show how the arguments are turned into corners: a rectangle takes a width and
    // height (10 + 30 = 40, 20 + 40 = 60), a circle becomes its bounding square (100 - 50 to 100 +
    // 50), and the diameter from x 0 to 200 gives centre 100 and radius 100.
    const std::vector<Case> cases{
        {"point", [](TKZVBaseLabel& l) { return l.AddBasePoint(5000, 6000); }, itPoint, {{5000, 6000}}, false, false},
        {"line", [](TKZVBaseLabel& l) { return l.AddBaseLine(1, 2, 3, 4); }, itLine, {{1, 2}, {3, 4}}, true, false},
        {"text", [](TKZVBaseLabel& l) { return l.AddBaseText(7, 8); }, itText, {{7, 8}, {7, 8}}, false, false},
        {"rectangle",
         [](TKZVBaseLabel& l) { return l.AddBaseRectangle(10, 20, 30, 40); },
         itRectangle,
         {{10, 20}, {40, 60}},
         true,
         true},
        {"circle",
         [](TKZVBaseLabel& l) { return l.AddBaseCircle(100, 100, 50); },
         itCircle,
         {{50, 50}, {150, 150}},
         true,
         true},
        {"circle by a diameter",
         [](TKZVBaseLabel& l) { return l.AddBaseCircle2P(0, 100, 200, 100); },
         itCircle,
         {{0, 0}, {200, 200}},
         true,
         true},
        {"ellipse",
         [](TKZVBaseLabel& l) { return l.AddBaseEllipse(100, 100, 50, 20); },
         itEllipse,
         {{50, 80}, {150, 120}},
         true,
         true},
        {"polyline",
         [](TKZVBaseLabel& l) {
             return l.AddBasePolyLine({1, 2, 3, 4, 5, 6});
         },
         itPolyLine,
         {{1, 2}, {3, 4}, {5, 6}},
         true,
         false},
    };
    for (const Case& c : cases) {
        TStyledLabel label;
        TKZVBaseItem* item = c.make(label);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(label.GetItem(1), item) << c.name;
        EXPECT_EQ(item->ItemType(), c.type) << c.name;
        ASSERT_EQ(item->NumPoints(), static_cast<int16_t>(c.points.size())) << c.name;
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(item->GetPoint(static_cast<int32_t>(i) + 1), c.points[i]) << c.name << " " << i;
        EXPECT_EQ(item->Color(), 0xFF112233u) << c.name;
        // A kind that ignores the layer's pen must keep the width a newly created item of its type
        // has.
        const int32_t pen = c.pen ? 400 : label.CreateItemOfType(static_cast<int32_t>(c.type))->BasePenWidth();
        EXPECT_EQ(item->BasePenWidth(), pen) << c.name;
        // Kinds without a back colour fail the cast and skip the check; those that have one but do
        // not take the layer's stay white.
        if (auto* back = dynamic_cast<IKZVBack*>(item)) {
            EXPECT_EQ(back->GetBackColor(), c.back ? 0xFF445566u : 0xFFFFFFFFu) << c.name;
        }
        EXPECT_EQ(item->Layer(), label.GetLayer(1)) << c.name;  // the item stays on the first layer
        label.Undo();
        EXPECT_EQ(label.ItemsCount(), 0) << c.name;  // one creation, no setter commands
    }
}

TEST(LabelFactory, KindsWhoseArgumentsNoItemTakesYetRaise) {
    TTestLabel label;
    EXPECT_THROW(label.AddBaseArc(0, 0, 10, 0, 1), Exception);
    EXPECT_THROW(label.AddBaseBarcode(0, 0, "1", TKZVBarType::btEAN13), Exception);
    EXPECT_EQ(label.ItemsCount(), 0);
}

TEST(LabelFactory, ItemsOffTheDrawingAreRefusedBeforeAnySum) {
    TTestLabel label;
    // The largest int64: the rectangle's x + width would overflow, so the arguments have to be
    // checked before they are added.
    const int64_t far = std::numeric_limits<int64_t>::max();
    EXPECT_THROW(label.AddBaseRectangle(far, 0, far, 10), Exception);
    EXPECT_THROW(label.AddBaseCircle(0, 0, far), Exception);
    EXPECT_THROW(label.AddBaseLine(0, 0, far, 0), Exception);
    EXPECT_EQ(label.ItemsCount(), 0);
}

}  // namespace
