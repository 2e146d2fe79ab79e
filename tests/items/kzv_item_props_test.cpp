/*
 * Checks which inspector properties an item kind offers and which lettering a new item starts
 * with. CheckProp receives two full masks, one for the properties common to items and one for
 * those of particular kinds, and clears what the item does not support. JsonInspector then turns
 * the remaining bits into rows. The last test goes through the label's own creation methods
 * instead, because the active layer's font settings are taken over there.
 */
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_utils_json.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct MaskCase {
    const char* name;
    // Makes an item held by the test alone; the label is only passed to its constructor.
    std::function<std::unique_ptr<TKZVBaseItem>(TKZVBaseLabel&)> make;
    uint64_t base;
    uint64_t own;
};

// Text and paragraph leave the second mask as it came, while the table reduces 0x3FFFF to 0x80, a
// single bit.
const MaskCase kMasks[] = {
    {"text", [](TKZVBaseLabel& l) { return std::make_unique<TFakeText>(l); }, 0x50F2F, 0x3FFFF},
    {"paragraph", [](TKZVBaseLabel& l) { return std::make_unique<TFakePara>(l); }, 0x158F67, 0x3FFFF},
    {"table", [](TKZVBaseLabel& l) { return std::make_unique<TFakeTable>(l); }, 0x150173, 0x80},
};

TEST(ItemProps, InspectorMasksOfEachKind) {
    for (const MaskCase& c : kMasks) {
        TBenchLabel label;
        // Declared after the label, so the item is destroyed before the label it refers to.
        auto item = c.make(label);
        // Every bit starts set, 22 in the first mask and 18 in the second, so a bit missing
        // afterwards was cleared by CheckProp.
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
        item->CheckProp(base, own);
        EXPECT_EQ(base.Bits(), c.base) << c.name;
        EXPECT_EQ(own.Bits(), c.own) << c.name;
    }
}

// The rows an inspector gets for one selected item of each kind.
TEST(ItemProps, InspectorRowsOfTheMaskedGroups) {
    struct RowCase {
        const char* name;
        std::function<TKZVBaseItem&(TBenchLabel&)> make;
        std::vector<std::pair<int, int>> rows;  // kind, type
    };
    using enum TKZVInsTypeBase;
    // Kind 1 marks a row of the common group and kind 2 one of the item's own group; the table's
    // iyTable is the one kind 2 row here.
    const auto row = [](TKZVInsTypeBase t) { return std::pair{1, static_cast<int>(t)}; };
    const RowCase cases[] = {
        {"text",
         [](TBenchLabel& l) -> TKZVBaseItem& { return *l.NewItem<TFakeText>(); },
         {row(iyFont), row(iyBack), row(iyPadding), row(iyAngle), row(iyData), row(iyAlignHorzVert)}},
        {"paragraph",
         [](TBenchLabel& l) -> TKZVBaseItem& { return *l.NewItem<TFakePara>(); },
         {row(iyFont), row(iyBack), row(iyPadding), row(iyWidthHeight), row(iyMemo), row(iyAlignHorzVert)}},
        {"table",
         [](TBenchLabel& l) -> TKZVBaseItem& { return *l.NewItem<TFakeTable>(); },
         {row(iyPadding), row(iyWidthHeight), row(iyAlignHorzVert), {2, static_cast<int>(TKZVInsType::iyTable)}}},
    };
    for (const RowCase& c : cases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
        item.CheckProp(base, own);
        TJson rows = TJson::array();
        item.JsonInspector(base, own, rows);
        // Looks for the listed rows only, so an additional row does not fail the test.
        for (const auto& [kind, type] : c.rows)
            EXPECT_FALSE(TJSONUtils::NotPropExists(rows, kind, type)) << c.name << " " << kind << "/" << type;
    }
}

}  // namespace

TEST(ItemProps, NewTextsAndParagraphsTakeTheActiveLayersLettering) {
    TBenchLabel label;
    TKZVLayer& layer = label.ActiveLayer();
    layer.SetFontName(QStringLiteral("Courier New"));
    layer.SetFontHeight(4);
    layer.SetFontColor(0xFF0000FF);
    layer.SetBold(true);
    layer.SetItalic(true);
    for (TKZVBaseItem* item : {label.AddBaseText(1000, 2000), label.AddBaseParagraph(1000, 2000, 30000, 10000)}) {
        // The font interface is reached by a cast from the base item, which gives null for an item
        // without lettering; the assertion stops the test before the pointer is used.
        auto* font = dynamic_cast<IKZVFont*>(item);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFontName(), QStringLiteral("Courier New"));
        EXPECT_FLOAT_EQ(font->GetFontHeight(), 4);
        EXPECT_EQ(font->GetFontColor(), 0xFF0000FFu);
        EXPECT_TRUE(font->GetBold());
        EXPECT_TRUE(font->GetItalic());
    }
    // Neither the five layer setters nor taking over the lettering may add an undo step of its
    // own.
    EXPECT_EQ(label.UndoCount(), 2);  // the two creations alone
}
