/*
 * Writes items to records and reads them back, through whole labels, the clipboard or a single
 * record. A dimension's record carries the ID of its style; loading the label links the dimension
 * to the style with that ID, while reading the record alone leaves the link open. The other tests
 * cover unique IDs on reading, the text and angle of an arrow line, and the lower limit of
 * terminator sizes.
 */
#include "core/kzv_base_dimstyle.h"
#include "platform/exceptions.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

// Records of the lines and shapes read back through the label: dimensions
// find their style again, polygons read beside an item named "Polygon".

namespace {

// A drawing whose second style is not the active one, with a dimension of that style.
TFakeDim& DimOfSecondStyle(TBenchLabel& aLabel) {
    aLabel.SetEditorMode(TKZVEditorMode::emDrawing);
    TKZVDimStyle& second = TKZVDimStyle::Create(aLabel, true);
    second.SetPrefix(QStringLiteral("L="));
    auto& dim = *aLabel.NewItem<TFakeDim>();
    SetPoints(dim, {{10 * mm, 10 * mm}, {40 * mm, 10 * mm}});
    dim.SetDimStyle(&second);
    // Runs after the points, prefix and style are set, since the text is made from all three: 30
    // mm with the prefix gives "L=30.0".
    dim.CalcSize(0);
    return dim;
}

TEST(ShapeRecords, ADimensionFindsItsStyleAfterALoad) {
    TBenchLabel label;
    TFakeDim& dim = DimOfSecondStyle(label);
    const int16_t id = dim.DimStyle()->ID();
    // If the second style were the active one, a dimension that merely fell back to the active
    // style would pass too.
    ASSERT_NE(&label.ActiveDimStyle(), dim.DimStyle());
    EXPECT_EQ(dim.DisplayText(), QStringLiteral("L=30.0"));
    // Form 0 goes through the binary record, form 1 through JSON; the form is printed with a
    // failure.
    for (int form = 0; form < 2; ++form) {
        TBenchLabel loaded;
        if (form == 0)
            loaded.LoadBinary(label.SaveBinary());
        else
            loaded.LoadJson(label.GetJsonString(false).toUtf8());
        // Items are counted from 1. The cast to a reference throws if the item read is not a
        // dimension.
        auto& read = dynamic_cast<TFakeDim&>(*loaded.GetItem(1));
        ASSERT_NE(read.DimStyle(), nullptr) << form;
        EXPECT_EQ(read.DimStyle()->ID(), id) << form;
        EXPECT_EQ(read.DimStyle()->Prefix(), QStringLiteral("L=")) << form;
        EXPECT_EQ(read.IdDim(), id) << form;
        EXPECT_EQ(read.BoundsRect(), dim.BoundsRect()) << form;
        // Equal bytes also cover the recorded fields that are not compared one by one above.
        EXPECT_EQ(BinaryOfItem(read), BinaryOfItem(dim)) << form;
    }
}

TEST(ShapeRecords, UntilTheRelinkADimensionKeepsTheIDItRead) {
    TBenchLabel source;
    const QByteArray record = BinaryOfItem(DimOfSecondStyle(source));
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // Gives this label a second style as well, yet reading the record alone does not look it up.
    TKZVDimStyle::Create(label, true);
    auto& read = ReadItemBinary<TFakeDim>(label, record);
    EXPECT_EQ(read.IdDim(), 2);
    // DimStyle() answers with the active style for now, so only IdDim() tells which style was
    // recorded.
    EXPECT_EQ(read.DimStyle(), &label.ActiveDimStyle());
}

TEST(ShapeRecords, APastedDimensionKeepsItsPlaceAndStyleUnselected) {
    TBenchLabel label;
    TFakeDim& dim = DimOfSecondStyle(label);
    label.AddToSelection(&dim);
    label.CopySelection();
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 2);
    auto& pasted = dynamic_cast<TFakeDim&>(*label.GetItem(2));
    EXPECT_EQ(pasted.DimStyle(), dim.DimStyle());
    // A paste that shifted the copy would differ here.
    EXPECT_EQ(pasted.GetPoint(1), dim.GetPoint(1));
    EXPECT_EQ(label.SelectionCount(), 0);
}

TEST(ShapeRecords, PolygonsReadBesideAnItemNamedPolygon) {
    TBenchLabel label;
    // The option has to be on by default; otherwise the named rectangle below would put no
    // uniqueness rule to the test.
    ASSERT_TRUE(label.Options().Contains(TKZorvekOption::loUniqueID));
    auto& named = *label.NewItem<TFakeRectangle>();
    named.SetID(QStringLiteral("Polygon"));
    auto& polygon = *label.NewItem<TFakePolygon>(3, false);
    SetPoints(polygon, {{0, 0}, {10 * mm, 0}, {0, 10 * mm}});
    label.AddToSelection(&polygon);
    label.CopySelection();
    EXPECT_NO_THROW(label.PasteFromMemCopy());
    // The rectangle, the polygon and its pasted copy.
    EXPECT_EQ(label.ItemsCount(), 3);
    TBenchLabel loaded;
    EXPECT_NO_THROW(loaded.LoadBinary(label.SaveBinary()));
    EXPECT_EQ(loaded.ItemsCount(), 3);
    EXPECT_EQ(loaded.GetItem(1)->ID(), QStringLiteral("Polygon"));
}

TEST(ShapeRecords, AnArrowLineShowsItsLengthInTheLabelUnit) {
    TBenchLabel label(TKZVUnits::unINCH);
    label.Measure().SetIncludeUnit(true);
    auto& arrow = *label.NewItem<TFakeArrowLine>();
    // 25400 thousandths of a millimetre are 25.4 mm, one inch.
    SetPoints(arrow, {{0, 0}, {25400, 0}});
    arrow.SetText(QStringLiteral("typed"));
    arrow.SetTextMeasure(true);
    arrow.CalcSize(0);
    EXPECT_EQ(arrow.DisplayText(), QStringLiteral("1.0 inch"));
    arrow.SetTextMeasure(false);
    arrow.CalcSize(0);
    EXPECT_EQ(arrow.DisplayText(), QStringLiteral("typed"));
    arrow.SetTextPos(TKZVTextPos::tpVert);
    EXPECT_FLOAT_EQ(arrow.TextAngle(), -1.5707963f);
    arrow.SetTextPos(TKZVTextPos::tpAbove);
    // Going back to tpAbove leaves the quarter turn set by tpVert in place.
    EXPECT_FLOAT_EQ(arrow.TextAngle(), -1.5707963f);
}

TEST(ShapeRecords, ReadSizesAreAtLeastTheSmallestTerminator) {
    TBenchLabel source;
    auto& curve = *source.NewItem<TFakeBezier>(4, false);
    SetPoints(curve, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    QByteArray record = BinaryOfItem(curve);
    // Overwrites the four bytes that start eight before the end, lowest byte first: 0x64 is 100. A
    // change to the end of the record moves this offset.
    record.replace(record.size() - 8, 4, QByteArray::fromHex("64000000"));  // from size 100
    TBenchLabel label;
    EXPECT_EQ(ReadItemBinary<TFakeBezier>(label, record).BaseSizeFrom(), 500);
    TBenchLabel json;
    // SizeFrom is in millimetres: 0.1 would be 100 and is raised to 500, while 2 becomes 2000 and
    // stays.
    auto& read = ReadItemJsonText<TFakeBezier>(json, R"({"Type":25,"SizeFrom":0.1,"SizeTo":2})");
    EXPECT_EQ(read.BaseSizeFrom(), 500);
    EXPECT_EQ(read.BaseSizeTo(), 2000);
}

}  // namespace
