/*
 * Drives item setters through the label's undo and redo and checks the command each one records. A
 * case names the expected command kind and index together with a setter and a getter, and
 * CheckUndoCases runs it on a new label. The pair of kind and index is the key by which an item
 * later finds the property again, in CaptureUndo as well as in ApplyUndo. Line types have a helper
 * of their own, since they also need a check for stored values outside the enumeration.
 */
#include "core/kzv_base_cmd.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One recorded setter: the command it records and the value it replaces.
template <typename Item>
struct UndoCase {
    const char* name;
    int32_t kind;
    // Tells apart properties recorded by the same kind of command. It is unique only within a
    // kind: colour and pen width of a text both use 0.
    uint16_t index;
    std::function<void(Item&)> set;
    // Returns the property wrapped as an undo value, so that one comparison serves colours,
    // numbers, flags and strings.
    std::function<TKZVUndoValue(Item&)> get;
};

// Each setter records (kind, index) holding the old value; undo brings the
// old value back, redo the new one.
template <typename Item>
void CheckUndoCases(std::initializer_list<UndoCase<Item>> aCases) {
    for (const UndoCase<Item>& c : aCases) {
        TBenchLabel label;
        Item& item = *label.NewItem<Item>();
        // Creating the item may leave undo entries; they are dropped so that the count of 1 below
        // belongs to the setter alone.
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const TKZVUndoValue before = c.get(item);
        c.set(item);
        const TKZVUndoValue after = c.get(item);
        // A setter given the value the item already has would prove nothing. A failed assertion
        // leaves the function, so the cases after it do not run.
        ASSERT_NE(before, after) << c.name;
        ASSERT_EQ(label.UndoCount(), 1) << c.name;
        EXPECT_EQ(label.UndoTop()->Kind(), c.kind) << c.name;
        EXPECT_EQ(label.UndoTop()->Idx(), c.index) << c.name;
        // Asked with the recorded key, the item must return its current value; that ties the key
        // to the property the setter changed.
        EXPECT_EQ(item.CaptureUndo(c.kind, c.index), after) << c.name;
        label.Undo();
        EXPECT_EQ(c.get(item), before) << c.name;
        // Redo depends on the undo just before it, and the new value has to come back without
        // calling the setter again.
        label.Redo();
        EXPECT_EQ(c.get(item), after) << c.name;
    }
}

constexpr int32_t kColor = TKZVColorCmd::kKind;
constexpr int32_t kValue = TKZVBaseValueCmd::kKind;
constexpr int32_t kBool = TKZVBoolCmd::kKind;
constexpr int32_t kText = TKZVTxtCmd::kKind;

}  // namespace

TEST(ItemUndo, TextSettersRecordAndRestoreTheirValues) {
    using C = UndoCase<TFakeText>;
    // Flags such as filled are inverted rather than set to true, so the case changes the value
    // whatever the default is.
    CheckUndoCases<TFakeText>({
        C{"colour", kColor, 0, [](auto& i) { i.SetColor(0xFF112233); }, [](auto& i) { return i.Color(); }},
        C{"pen width", kValue, 0, [](auto& i) { i.SetPenWidth(0.4f); }, [](auto& i) { return i.BasePenWidth(); }},
        C{"text", kText, 2, [](auto& i) { i.SetText(QStringLiteral("Hello")); }, [](auto& i) { return i.Text(); }},
        C{"font name", kText, 1, [](auto& i) { i.SetFontName(QStringLiteral("Courier")); },
          [](auto& i) { return i.FontName(); }},
        C{"back colour", kColor, 2, [](auto& i) { i.SetBackColor(0xFF445566); },
          [](auto& i) { return i.GetBackColor(); }},
        C{"font colour", kColor, 3, [](auto& i) { i.SetFontColor(0xFF778899); }, [](auto& i) { return i.FontColor(); }},
        C{"filled", kBool, 1, [](auto& i) { i.SetFilled(!i.GetFilled()); }, [](auto& i) { return i.GetFilled(); }},
        C{"bold", kBool, 2, [](auto& i) { i.SetBold(true); }, [](auto& i) { return i.Bold(); }},
        C{"italic", kBool, 3, [](auto& i) { i.SetItalic(true); }, [](auto& i) { return i.Italic(); }},
        C{"underline", kBool, 4, [](auto& i) { i.SetUnderline(true); }, [](auto& i) { return i.Underline(); }},
    });
}

TEST(ItemUndo, ParagraphSettersRecordAndRestoreTheirValues) {
    using C = UndoCase<TFakePara>;
    // The background colour is recorded under index 1 here, while a text uses 2; the font colour
    // is 3 in both.
    CheckUndoCases<TFakePara>({
        C{"colour", kColor, 0, [](auto& i) { i.SetColor(0xFF112233); }, [](auto& i) { return i.Color(); }},
        C{"back colour", kColor, 1, [](auto& i) { i.SetBackColor(0xFF445566); }, [](auto& i) { return i.BackColor(); }},
        C{"filled", kBool, 1, [](auto& i) { i.SetFilled(!i.Filled()); }, [](auto& i) { return i.Filled(); }},
        C{"font name", kText, 1, [](auto& i) { i.SetFontName(QStringLiteral("Courier")); },
          [](auto& i) { return i.FontName(); }},
        C{"font colour", kColor, 3, [](auto& i) { i.SetFontColor(0xFF778899); }, [](auto& i) { return i.FontColor(); }},
        C{"bold", kBool, 2, [](auto& i) { i.SetBold(true); }, [](auto& i) { return i.Bold(); }},
        C{"italic", kBool, 3, [](auto& i) { i.SetItalic(true); }, [](auto& i) { return i.Italic(); }},
        C{"underline", kBool, 4, [](auto& i) { i.SetUnderline(true); }, [](auto& i) { return i.Underline(); }},
    });
}

TEST(ItemUndo, CodeSettersRecordAndRestoreTheirValues) {
    using B = UndoCase<TFakeQRCode>;
    // The QR code keeps its background colour under index 1, the polygon-like item below under 2,
    // so the index cannot be shared between item kinds.
    CheckUndoCases<TFakeQRCode>({
        B{"colour", kColor, 0, [](auto& i) { i.SetColor(0xFF112233); }, [](auto& i) { return i.Color(); }},
        B{"back colour", kColor, 1, [](auto& i) { i.SetBackColor(0xFF445566); }, [](auto& i) { return i.BackColor(); }},
        B{"filled", kBool, 1, [](auto& i) { i.SetFilled(!i.Filled()); }, [](auto& i) { return i.Filled(); }},
    });
    using P = UndoCase<TFakePoly>;
    CheckUndoCases<TFakePoly>({
        P{"colour", kColor, 0, [](auto& i) { i.SetColor(0xFF112233); }, [](auto& i) { return i.Color(); }},
        P{"pen width", kValue, 0, [](auto& i) { i.SetPenWidth(0.4f); }, [](auto& i) { return i.BasePenWidth(); }},
        P{"back colour", kColor, 2, [](auto& i) { i.SetBackColor(0xFF445566); }, [](auto& i) { return i.BackColor(); }},
        P{"filled", kBool, 1, [](auto& i) { i.SetFilled(!i.Filled()); }, [](auto& i) { return i.Filled(); }},
    });
}

namespace {

// The line type recorded under the item's index; a stored value outside the
// enumeration comes back as its last dash.
template <typename Item>
void CheckLineTypeUndo(const char* aName, uint16_t aIndex) {
    using C = UndoCase<Item>;
    // An enumeration needs KZVUndoValueOf to become an undo value; the other getters return types
    // that convert by themselves.
    CheckUndoCases<Item>({C{aName, TKZVEnumValueCmd::kKind, aIndex, [](auto& i) { i.SetLineType(TKZLineType::ii31); },
                            [](auto& i) { return KZVUndoValueOf(i.LineType()); }}});
    TBenchLabel label;
    Item& item = *label.template NewItem<Item>();
    // Applied directly to the item, past the label's undo stack, because no setter would record
    // 99. The item must fall back to ii411 instead of keeping a number that names no line type.
    item.ApplyUndo(TKZVEnumValueCmd::kKind, aIndex, TKZVUndoValue(int32_t{99}));
    EXPECT_EQ(item.LineType(), TKZLineType::ii411) << aName;
}

}  // namespace

TEST(ItemUndo, EveryStrokedItemRecordsItsLineTypeUnderItsIndex) {
    // Polyline, arc and arrow line record under 1, 2 and 3; the other kinds in this list use 0.
    CheckLineTypeUndo<TFakeLine>("line", 0);
    CheckLineTypeUndo<TFakePolyLine>("polyline", 1);
    CheckLineTypeUndo<TFakeArc>("arc", 2);
    CheckLineTypeUndo<TFakeArrowLine>("arrow line", 3);
    CheckLineTypeUndo<TFakePolygon>("polygon", 0);
    CheckLineTypeUndo<TFakeBezier>("Bezier curve", 0);
    CheckLineTypeUndo<TFakeRectangle>("rectangle", 0);
    CheckLineTypeUndo<TFakeEllipse>("ellipse", 0);
    CheckLineTypeUndo<TFakeCircle>("circle", 0);
    CheckLineTypeUndo<TFakeSector>("sector", 0);
    CheckLineTypeUndo<TFakeFlow>("flowchart node", 0);
    CheckLineTypeUndo<TFakeLink>("link", 0);
    CheckLineTypeUndo<TFakePackage>("package", 0);
}
