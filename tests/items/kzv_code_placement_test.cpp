/*
 * Draws six kinds of code item in combinations of angle and alignment and compares the rectangles
 * in their SVG with the item's box. Each table row builds a ready item on a fresh label; the test
 * then sets angle and alignment on that same item, reads its box and parses the SVG. The first SVG
 * line is taken as the background and the lines after it as the symbol. Box coordinates are a
 * thousand times the SVG ones, hence the divisions by 1000.
 */
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

// Wherever a code is anchored and turned, its bars or modules lie in its box,
// inside the paddings, and its background fills the box.

namespace {

// The item that make returns is used only while the label passed to it is alive, within one pass
// of the table loop.
struct TPlacedCase {
    const char* name;
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
};

template <typename Code>
Code& Placed(TBenchLabel& aLabel) {
    auto& code = *aLabel.NewItem<Code>();
    code.SetBase(1, 50000, 50000);
    // The two paddings differ on purpose: with equal values, an item that mixed up its sides when
    // turned would still pass.
    code.SetPaddingX(1);
    code.SetPaddingY(3);
    return code;
}

const TPlacedCase kPlacedCases[] = {
    {"barcode",
     [](TBenchLabel& l) -> TKZVBaseItem& {
         auto& code = Placed<TFakeBarcode>(l);
         code.SetBarCode("PLACED");
         code.SetShowNumber(false);
         // The size is worked out last, after the code and the number setting it depends on.
         code.CalcSize(2);
         return code;
     }},
    {"PDF417", [](TBenchLabel& l) -> TKZVBaseItem& { return Placed<TFakePDF417>(l); }},
    {"Data Matrix", [](TBenchLabel& l) -> TKZVBaseItem& { return Placed<TFakeDataMatrix>(l); }},
    {"QR Code",
     [](TBenchLabel& l) -> TKZVBaseItem& {
         auto& code = Placed<TFakeQRCode>(l);
         code.SetRatio(2);
         return code;
     }},
    {"poly-text barcode",
     [](TBenchLabel& l) -> TKZVBaseItem& {
         auto& poly = Placed<TFakePoly>(l);
         poly.SetPolyType(TKZVPolyType::poBarcode);
         poly.AddElement(QStringLiteral("PLACED"), QString());
         poly.SetShowNumber(false);
         poly.CalcSize(0);
         return poly;
     }},
    {"poly-text QR Code",
     [](TBenchLabel& l) -> TKZVBaseItem& {
         auto& poly = Placed<TFakePoly>(l);
         poly.SetPolyType(TKZVPolyType::poQR);
         poly.AddElement(QStringLiteral("PLACED"), QString());
         poly.SetBarWidthFactor(2);
         poly.CalcSize(0);
         return poly;
     }},
};

TEST(CodePlacement, SymbolsLieInTheirBoxForEveryPlacement) {
    // Captures x, y, width and height in that order; only the two positions may carry a minus
    // sign.
    static const QRegularExpression rect(
        QStringLiteral(R"re(<rect x="([-\d.]+)" y="([-\d.]+)" width="([\d.]+)" height="([\d.]+)")re"));
    for (const TPlacedCase& c : kPlacedCases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        // the linear code is anchored on its top edge
        auto* align = dynamic_cast<IKZVAlign*>(&item);
        auto* linear = dynamic_cast<TFakeBarcode*>(&item);
        for (TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90, TKZVAngle::ag180, TKZVAngle::ag270})
            for (TKZVHorzAlign h : {TKZVHorzAlign::haLeft, TKZVHorzAlign::haCenter, TKZVHorzAlign::haRight})
                for (TKZVVertAlign v : {TKZVVertAlign::vaTop, TKZVVertAlign::vaCenter, TKZVVertAlign::vaBottom}) {
                    // The linear code is tried with one vertical alignment, giving 4 x 3 = 12
                    // placements; the other items get 4 x 3 x 3 = 36 each.
                    if (linear && v != TKZVVertAlign::vaTop) continue;
                    // The reference cast throws std::bad_cast if an item has no angle interface,
                    // so such an item fails instead of being skipped.
                    dynamic_cast<IKZVAngle&>(item).SetAngle(angle);
                    if (linear) {
                        linear->SetHorzAlign(h);
                    } else {
                        align->SetHorzAlign(h);
                        align->SetVertAlign(v);
                    }
                    const auto where = ::testing::Message() << c.name << " angle " << static_cast<int>(angle) << " h "
                                                            << static_cast<int>(h) << " v " << static_cast<int>(v);
                    // Taken after the setters, so the drawing is compared with the box of this
                    // placement.
                    const TKZVRect& box = item.BoundsRect();
                    const bool turned = angle == TKZVAngle::ag90 || angle == TKZVAngle::ag270;
                    // Paddings belong to the unturned item. At 90 or 270 degrees its sides swap,
                    // so the 3 set for Y is expected left and right and the 1 set for X above and
                    // below.
                    const double padX = turned ? 3 : 1, padY = turned ? 1 : 3;
                    const QStringList lines = SvgOf(item).split(u'\n');
                    // With the background line alone, the symbol text below would be empty and its
                    // loop would check nothing. A failed ASSERT also ends the whole test, not just
                    // this placement.
                    ASSERT_GT(lines.size(), 1) << where;
                    const QRegularExpressionMatch back = rect.match(lines[0]);
                    ASSERT_TRUE(back.hasMatch()) << where;
                    EXPECT_NEAR(back.captured(1).toDouble(), box.Left / 1000.0, 0.005) << where;
                    EXPECT_NEAR(back.captured(2).toDouble(), box.Top / 1000.0, 0.005) << where;
                    EXPECT_NEAR(back.captured(3).toDouble(), box.GetWidth() / 1000.0, 0.005) << where;
                    EXPECT_NEAR(back.captured(4).toDouble(), box.GetHeight() / 1000.0, 0.005) << where;
                    // the bars of a linear code form one line of elements
                    const QString symbol = lines.mid(1).join(QString());
                    for (const QRegularExpressionMatch& m : rect.globalMatch(symbol)) {
                        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
                        const double w = m.captured(3).toDouble(), hh = m.captured(4).toDouble();
                        // The slack of 0.005 absorbs the rounding of printed numbers. With a box
                        // starting at 50000 and padX 1, a bar may start at 50.995 or further
                        // right.
                        EXPECT_GE(x, box.Left / 1000.0 + padX - 0.005) << where;
                        EXPECT_GE(y, box.Top / 1000.0 + padY - 0.005) << where;
                        EXPECT_LE(x + w, box.Right / 1000.0 - padX + 0.005) << where;
                        EXPECT_LE(y + hh, box.Bottom / 1000.0 - padY + 0.005) << where;
                    }
                }
    }
}

}  // namespace
