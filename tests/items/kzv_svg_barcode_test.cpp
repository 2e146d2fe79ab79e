#include "barcodes/kzv_barcode.h"
#include "items/kzv_svg_barcode.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>

// The linear barcode's SVG, character for character. Bars 0.5 mm wide with a
// factor of 2, a 4 mm font and an anchor at (20, 30) mm keep every number
// exact, so that the bars can be laid out here from the pattern.

namespace {

QString Num(double aValue) {
    return std::trunc(aValue) == aValue ? QString::number(aValue, 'f', 0) : QString::number(aValue, 'f', 2);
}

// One "<rect" per bar of the pattern from (x0, y0) along +x, turned a
// quarter counter-clockwise about (x0, y0) when aTurned.
QString Bars(const QByteArray& aPattern, double aX0, double aY0, bool aTurned) {
    const double widths[] = {0.5, 1.0, 1.5, 2.0};
    const double height = 10, guard = 3, drop = 4;
    QString bars;
    double cx = aX0;
    for (const char c : aPattern) {
        const bool bar = c >= '5';
        const double w = widths[c >= 'A' ? c - 'A' : c == '4' || c == '9' ? 0 : (c - '0') % 5];
        double top = aY0, bottom = aY0 + height;
        if (c >= 'A') top = bottom - drop;
        if (c == '9') bottom += guard;
        QRectF r(QPointF(cx, top), QPointF(cx + w, bottom));
        if (aTurned)  // (x, y) -> (x0 + y - y0, y0 - x + x0)
            r = QRectF(QPointF(aX0 + top - aY0, aY0 - (cx + w) + aX0), QPointF(aX0 + bottom - aY0, aY0 - cx + aX0));
        if (bar)
            bars += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"  fill=\"#000000\"/>")
                        .arg(Num(r.left()), Num(r.top()), Num(r.width()), Num(r.height()));
        cx += w;
    }
    return bars;
}

TFakeBarcode& Code(TBenchLabel& aLabel, TKZVBarType aType, const QByteArray& aData, bool aCheckSum) {
    auto& code = *aLabel.NewItem<TFakeBarcode>();
    code.SetBase(1, 20000, 30000);
    code.SetCodeType(aType);
    code.SetBarWidthFactor(2);
    code.SetBarWidth(0.5f);
    code.SetFontHeight(4);
    code.SetChecksum(aCheckSum);
    code.SetBarCode(aData);
    code.SetFilled(false);
    code.CalcSize(2);
    return code;
}

// The digits hang from the bars' foot at 40 mm: their baseline one ascent (0.905 em of 3 mm) lower.
const QString kDigitsY = QStringLiteral(R"(" y="42.72")");
const QString kFont = QStringLiteral(R"( font-family="Arial" font-size="3"  fill="#000000")");
const QString kEnd = QStringLiteral(R"( text-anchor="end")");
const QString kMiddle = QStringLiteral(R"( text-anchor="middle")");
const QString kPreserve = QStringLiteral(R"( xml:space="preserve">)");

TEST(SvgBarcode, Ean13GroupsStandAfterFifteenAndFortyFourElements) {
    TBenchLabel label;
    TFakeBarcode& code = Code(label, TKZVBarType::btEAN13, "400638133393", true);
    ASSERT_EQ(code.CCode(), "4006381333931");
    // 3 mm padding, then 24 and 71 modules of 0.5 mm
    const QString text = QStringLiteral("<text x=\"23") + kDigitsY + kFont + kEnd + kPreserve + "4</text>" +
                         "<text x=\"35" + kDigitsY + kFont + kMiddle + kPreserve + "006381</text>" + "<text x=\"58.50" +
                         kDigitsY + kFont + kMiddle + kPreserve + "333931</text>";
    EXPECT_EQ(SvgOf(code), Bars(code.DrCode(), 23, 30, false) + text);
}

TEST(SvgBarcode, Code39CentredOnTheAnchor) {
    TBenchLabel label;
    TFakeBarcode& code = Code(label, TKZVBarType::btCODE39, "AB", false);
    code.SetHorzAlign(TKZVHorzAlign::haCenter);
    // *AB*: four characters of 6 and 3 gaps of 0.5 mm, 3 mm paddings: 31.5 mm centred on X 20
    EXPECT_EQ(code.BoundsRect().GetWidth(), 31500);
    const QString text = QStringLiteral("<text x=\"20") + kDigitsY + kFont + kMiddle + kPreserve + "AB</text>";
    EXPECT_EQ(SvgOf(code), Bars(code.DrCode(), 7.25, 30, false) + text);
}

TEST(SvgBarcode, UpcETurnedAQuarterCarriesTheRotation) {
    TBenchLabel label;
    TFakeBarcode& code = Code(label, TKZVBarType::btUPCE0, "0123456", true);
    code.SetAngle(TKZVAngle::ag90);
    ASSERT_EQ(code.CCode(), "01234565");
    const QString turn = QStringLiteral(R"( transform="rotate(-90 20 30) ")");
    const QString text = QStringLiteral("<text x=\"23") + kDigitsY + kFont + kEnd + turn + kPreserve + "0</text>" +
                         "<text x=\"35" + kDigitsY + kFont + kMiddle + turn + kPreserve + "123456</text>" +
                         "<text x=\"48.50" + kDigitsY + kFont + turn + kPreserve + "5</text>";
    // the bars start at the anchor moved back along the turned code by the padding
    EXPECT_EQ(SvgOf(code), Bars(code.DrCode(), 20, 27, true) + text);
}

TEST(SvgBarcode, WithoutTheNumberOnlyBarsAreWritten) {
    TBenchLabel label;
    TFakeBarcode& code = Code(label, TKZVBarType::btCODE39, "AB", false);
    code.SetShowNumber(false);
    EXPECT_EQ(SvgOf(code), Bars(code.DrCode(), 23, 30, false));
}

TEST(SvgBarcode, CodeAndFontNameAreEscaped) {
    TBenchLabel label;
    TFakeBarcode& code = Code(label, TKZVBarType::btCODE128B, "a<b>&\"c\"", false);
    code.SetFontName(QStringLiteral("Fira & \"Sans\""));
    const QString svg = SvgOf(code);
    EXPECT_TRUE(svg.contains(QStringLiteral(R"(font-family="Fira &amp; &quot;Sans&quot;")"))) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral(R"(>a&lt;b&gt;&amp;&quot;c&quot;</text>)"))) << svg.toStdString();
}

}  // namespace
