#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_units.h"
#include "platform/exceptions.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <utility>

namespace {

TFakeText& NewText(TBenchLabel& aLabel, const QString& aText, int64_t aX = 20000, int64_t aY = 30000) {
    auto& text = *aLabel.NewItem<TFakeText>();
    text.SetBase(1, aX, aY);
    text.SetText(aText);
    text.CalcSize(0);
    return text;
}

TEST(BaseText, NewTextHasNoFrameAndTheTextDefaults) {
    TBenchLabel label;
    TFakeText text(label);
    EXPECT_EQ(text.BasePenWidth(), 0);
    EXPECT_EQ(text.FontName(), "Arial");
    EXPECT_EQ(text.BaseFontHeight(), 10000);
    EXPECT_EQ(text.FontColor(), 0xFF000000u);
    EXPECT_EQ(text.BackColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(text.Filled());
    EXPECT_FLOAT_EQ(text.ScaleX(), 1.0f);
    EXPECT_EQ(text.HorzAlign(), TKZVHorzAlign::haLeft);
    EXPECT_EQ(text.VertAlign(), TKZVVertAlign::vaTop);
    EXPECT_EQ(text.ItemType(), TKZVItemType::itText);
}

// The text's own fields behind the base record.
TEST(BaseText, BinaryRecordLaysOutTheTextFields) {
    TBenchLabel label;
    TFakeText text(label);
    text.SetText(QStringLiteral("Ab"));
    text.SetPaddingX(1);
    text.SetData(TKZVFillType::ftNone, QStringLiteral("~F"), QStringLiteral("x"));
    TBinaryWriter base;
    text.TKZVBaseItem::WriteData(base);
    const QByteArray all = BinaryOfItem(text);
    // clang-format off
    const QByteArray expected = QByteArray::fromHex(
        base.Data().toHex() +          // the base record, itText first
        "10270000"                     // font height 10000
        "00000000"                     // radius
        "00000000"                     // display width
        "e8030000"                     // padding X 1000
        "00000000"                     // padding Y
        "0000803f"                     // scale X 1.0
        "00000000"                     // bold, italic, underline, strikeout
        "05417269616c"                 // "Arial"
        "000000ff"                     // font colour
        "ffffffff"                     // back colour
        "00"                           // fill
        "0146"                         // text: the field name "F"
        "0146"                         // field "F"
        "0178"                         // format "x"
        "0100"                         // ftField
        "0000"                         // haLeft
        "0000");                       // vaTop
    // clang-format on
    EXPECT_EQ(all.toHex(), expected.toHex());
}

// A scale of three decimals, as a file written elsewhere holds it, reads as
// stored and writes the same record again.
TEST(BaseText, BinaryRecordReadsTheScaleAsStored) {
    TBenchLabel label;
    TFakeText text(label);
    text.SetText(QStringLiteral("Ab"));
    TBinaryWriter base;
    text.TKZVBaseItem::WriteData(base);
    // clang-format off
    const QByteArray record = QByteArray::fromHex(
        base.Data().toHex() +          // the base record, itText first
        "10270000"                     // font height 10000
        "00000000"                     // radius
        "00000000"                     // display width
        "00000000"                     // padding X
        "00000000"                     // padding Y
        "0000603f"                     // scale X 0.875
        "00000000"                     // bold, italic, underline, strikeout
        "05417269616c"                 // "Arial"
        "000000ff"                     // font colour
        "ffffffff"                     // back colour
        "00"                           // fill
        "024162"                       // text "Ab"
        "00"                           // no field
        "00"                           // no format
        "0000"                         // ftNone
        "0000"                         // haLeft
        "0000");                       // vaTop
    // clang-format on
    TBenchLabel other;
    const auto& read = ReadItemBinary<TFakeText>(other, record);
    EXPECT_EQ(read.ScaleX(), 0.875f);
    EXPECT_EQ(BinaryOfItem(read).toHex().toStdString(), record.toHex().toStdString());
}

// Values a setter refuses are kept inside its range when a binary record holds
// them; a scale that is no number is a read error.
TEST(BaseText, BinaryFieldsAreKeptInsideTheSettersRanges) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("Range"));
    TBinaryWriter base;
    text.TKZVBaseItem::WriteData(base);
    const qsizetype own = base.Data().size();  // the base record, type code first
    const auto patched = [&](qsizetype aOffset, const QByteArray& aBytes) {
        QByteArray data = BinaryOfItem(text);
        data.replace(own + aOffset, aBytes.size(), aBytes);
        return data;
    };
    const auto int32 = [](int32_t v) {
        TBinaryWriter w;
        w.WriteInt32(v);
        return w.Data();
    };
    const auto single = [](float v) {
        TBinaryWriter w;
        w.WriteSingle(v);
        return w.Data();
    };
    struct Case {
        qsizetype offset;
        QByteArray bytes;
        std::function<float(const TFakeText&)> read;
        float expected;
    };
    const Case cases[] = {
        {0, int32(0), [](const TFakeText& t) { return t.FontHeight(); }, 1.0f},
        {12, int32(-1000), [](const TFakeText& t) { return t.PaddingX(); }, 0.0f},
        {16, int32(INT32_MIN), [](const TFakeText& t) { return t.PaddingY(); }, 0.0f},
        {20, single(0), [](const TFakeText& t) { return t.ScaleX(); }, 0.5f},
        {20, single(1e9f), [](const TFakeText& t) { return t.ScaleX(); }, 2.0f},
    };
    for (const Case& c : cases) {
        TBenchLabel other;
        const auto& read = ReadItemBinary<TFakeText>(other, patched(c.offset, c.bytes));
        EXPECT_FLOAT_EQ(c.read(read), c.expected) << c.offset;
        // saved as JSON, it reads back the same
        const std::string json = JsonOfItem(read);
        TBenchLabel fromJson;
        EXPECT_EQ(JsonOfItem(ReadItemJsonText<TFakeText>(fromJson, json)), json) << c.offset;
    }
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TBenchLabel other;
        EXPECT_THROW(ReadItemBinary<TFakeText>(other, patched(20, single(bad))), EReadError) << bad;
        EXPECT_EQ(other.ItemsCount(), 0);
    }
}

// The box's far corner and a paste stay inside the drawing, so that what the
// label saves it reads back.
TEST(BaseText, FarCornerAndPasteStayInsideTheDrawing) {
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetDrawScale(KZVMaxDrawScale);
    auto& text = NewText(label, QStringLiteral("Far"), KZVMaxCoord - 1000, -KZVMaxCoord);
    text.SetPaddingX(1e6f);
    EXPECT_EQ(text.GetPoint(2).bX, KZVMaxCoord);
    // the far corner is at the edge: the paste moves along Y only
    const auto& pasted = ReadItemBinary<TFakeText>(label, BinaryOfItem(text), TKZVReadType::rdPaste);
    EXPECT_EQ(pasted.GetPoint(1).bX, KZVMaxCoord - 1000);
    EXPECT_EQ(pasted.GetPoint(1).bY, -KZVMaxCoord + label.BaseMoveInc());
    for (const TFakeText* item : {&std::as_const(text), &pasted}) {
        TBenchLabel other;
        other.SetEditorMode(TKZVEditorMode::emDrawing);
        EXPECT_NO_THROW(ReadItemBinary<TFakeText>(other, BinaryOfItem(*item)));
    }
}

// The box of a W x H text anchored at (X, Y), derived from the placement
// rules: at ag0 the anchor is the named point of the box; ag90 turns the
// box a quarter counter-clockwise about the anchor; ag180 and ag270 mirror
// ag0 and ag90 through the anchor.
TKZVRect ExpectedBox(int64_t X, int64_t Y, int64_t W, int64_t H, TKZVHorzAlign aHorz, TKZVVertAlign aVert,
                     TKZVAngle aAngle) {
    const int64_t a = std::array<int64_t, 3>{0, W / 2, W}[static_cast<size_t>(aHorz)];
    const int64_t b = std::array<int64_t, 3>{0, H / 2, H}[static_cast<size_t>(aVert)];
    switch (aAngle) {
        case TKZVAngle::ag0: return TKZVRect::Create(X - a, Y - b, X - a + W, Y - b + H);
        case TKZVAngle::ag90: return TKZVRect::Create(X - b, Y - W + a, X - b + H, Y + a);
        case TKZVAngle::ag180: return TKZVRect::Create(X + a - W, Y + b - H, X + a, Y + b);
        case TKZVAngle::ag270: return TKZVRect::Create(X + b - H, Y - a, X + b, Y - a + W);
    }
    return {};
}

TEST(BaseText, BoxLiesAroundTheAnchorAndTheReferenceGivesItBack) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("abcd"), 50000, 40000);  // 20 x 10 mm
    text.SetPaddingX(1);                                                // 22 x 12 mm box
    text.SetPaddingY(1);
    for (TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90, TKZVAngle::ag180, TKZVAngle::ag270})
        for (TKZVHorzAlign h : {TKZVHorzAlign::haLeft, TKZVHorzAlign::haCenter, TKZVHorzAlign::haRight})
            for (TKZVVertAlign v : {TKZVVertAlign::vaTop, TKZVVertAlign::vaCenter, TKZVVertAlign::vaBottom}) {
                text.SetAngle(angle);
                text.SetHorzAlign(h);
                text.SetVertAlign(v);
                const TKZVRect want = ExpectedBox(50000, 40000, 22000, 12000, h, v, angle);
                const TKZVRect& got = text.BoundsRect();
                const auto where = ::testing::Message() << "angle " << static_cast<int>(angle) << " h "
                                                        << static_cast<int>(h) << " v " << static_cast<int>(v);
                EXPECT_EQ(got.Left, want.Left) << where;
                EXPECT_EQ(got.Top, want.Top) << where;
                EXPECT_EQ(got.Right, want.Right) << where;
                EXPECT_EQ(got.Bottom, want.Bottom) << where;
                EXPECT_FLOAT_EQ(text.GetRefX(), 50.0f) << where;
                EXPECT_FLOAT_EQ(text.GetRefY(), 40.0f) << where;
            }
}

TEST(BaseText, JustifiedTextIsLeftAtZeroAndUnplacedWhenTurned) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("abcd"), 50000, 40000);
    text.SetHorzAlign(TKZVHorzAlign::haJustify);
    EXPECT_EQ(text.BoundsRect(), TKZVRect::Create(50000, 40000, 70000, 50000));
    EXPECT_FLOAT_EQ(text.GetRefX(), 0.0f);  // the horizontal alignment decides X at ag0
    EXPECT_FLOAT_EQ(text.GetRefY(), 40.0f);
    text.SetAngle(TKZVAngle::ag90);
    EXPECT_EQ(text.BoundsRect(), TKZVRect::Create(50000, 40000, 70000, 50000));
    EXPECT_FLOAT_EQ(text.GetRefY(), 0.0f);  // the horizontal alignment decides Y at ag90
}

TEST(BaseText, ScaleXIsClampedToHalfAndDouble) {
    TBenchLabel label;
    TFakeText text(label);
    ExpectClamps([&](float v) { text.SetScaleX(v); }, [&] { return text.ScaleX(); },
                 {{2.5f, 2.0f}, {0.1f, 0.5f}, {0.5f, 0.5f}, {2.0f, 2.0f}});
}

TEST(BaseText, MissingJsonKeysReadAsTheirClampedZeros) {
    TBenchLabel label;
    auto& text = ReadItemJsonText<TFakeText>(label, R"({"Type":10,"Points":[{"X":1,"Y":2}]})");
    EXPECT_FLOAT_EQ(text.ScaleX(), 0.5f);
    EXPECT_EQ(text.BaseFontHeight(), 1000);
    EXPECT_EQ(text.BackColor(), 0x00000000u);
    EXPECT_EQ(text.FontColor(), 0x00000000u);
}

TEST(BaseText, RadiusIsLimitedToHalfTheMeasuredHeight) {
    TBenchLabel label;
    TFakeText text(label);
    text.SetRadio(8);  // never measured: not limited
    EXPECT_EQ(text.GetBaseRadio(), 8000);
    text.CalcSize(0);  // line height 10 mm
    text.SetRadio(8);
    EXPECT_EQ(text.GetBaseRadio(), 5000);
}

TEST(BaseText, SvgOfAnUnframedTextIsOneTextLine) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("Label"));
    // The top at the anchor (20, 30): the baseline one ascent, 8 mm of the fixed metrics, below it.
    ASSERT_EQ(text.Ascent(), 8000);
    EXPECT_EQ(SvgOf(text).toStdString(),
              "<text x=\"20\" y=\"38\" font-family=\"Arial\" font-size=\"7.50\"  fill=\"#000000\" "
              "xml:space=\"preserve\" text-anchor=\"start\" transform=\"scale(1, 1)\">Label</text>");
}

TEST(BaseText, SvgOfAFramedTurnedTextHasASingleBlankForNoRadius) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("Ab"));  // 10 x 10 mm
    text.SetPenWidth(0.2f);
    text.SetPaddingX(1);
    text.SetPaddingY(0.5f);
    text.SetAngle(TKZVAngle::ag90);  // box 11 across, 12 up from the anchor
    EXPECT_EQ(SvgOf(text).toStdString(),
              "<rect x=\"20\" y=\"18\" width=\"11\" height=\"12\"   fill=\"none\"  stroke=\"#000000\" "
              "stroke-width=\"0.2\"/>\n"
              "<text x=\"20.50\" y=\"37\" font-family=\"Arial\" font-size=\"7.50\"  fill=\"#000000\" "
              "xml:space=\"preserve\" text-anchor=\"start\" transform=\"rotate(-90 20.50 29) scale(1, 1)\">Ab</text>");
}

// A justified text, and control characters in a text, its font name and its ID:
// the label's SVG reads as XML, the controls left out.
TEST(BaseText, ALabelSvgWithAJustifiedTextAndControlCharactersReadsAsXml) {
    TBenchLabel label;
    NewText(label, QStringLiteral("Justified")).SetHorzAlign(TKZVHorzAlign::haJustify);
    auto& controls = NewText(label, QString::fromUtf16(u"A\u0001B"), 20000, 50000);
    controls.SetFontName(QString::fromUtf16(u"Ari\u0002al"));
    controls.SetID(QString::fromUtf16(u"Id\u001F"));
    const QString svg = label.SVG(TKZVExportSVG::svCurUnitNoMed, 1, true);
    EXPECT_TRUE(IsWellFormedXml(svg));
    EXPECT_TRUE(svg.contains(QStringLiteral(R"( id="Id" )"))) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral(R"(font-family="Arial")"))) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral(">AB</text>"))) << svg.toStdString();
}

TEST(BaseText, SvgEscapesTheFontNameAndTheText) {
    TBenchLabel label;
    auto& text = NewText(label, QStringLiteral("a<b & \"c\""));
    text.SetFontName(QStringLiteral("Evil\" onload=\"x"));
    const std::string svg = SvgOf(text).toStdString();
    EXPECT_NE(svg.find("font-family=\"Evil&quot; onload=&quot;x\""), std::string::npos) << svg;
    EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot;</text>"), std::string::npos) << svg;
}

// The radius is limited to half the larger side of the label as stored, not
// as drawn at the drawing scale.
TEST(BaseText, InspectorRadiusLimitIsHalfTheUnscaledLabel) {
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetWidth(100);
    label.Measure().SetHeight(60);
    label.Measure().SetDrawScale(5);
    auto& text = NewText(label, QStringLiteral("R"));
    auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
    auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
    text.CheckProp(base, own);
    TJson rows = TJson::array();
    text.JsonInspector(base, own, rows);
    int found = 0;
    for (const TJson& row : rows)
        if (row.value("Type", -1) == static_cast<int>(TKZVInsTypeBase::iyBorder) && row.value("Name3", "") == "Radio") {
            EXPECT_EQ(row.at("X3"), 50);
            ++found;
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
