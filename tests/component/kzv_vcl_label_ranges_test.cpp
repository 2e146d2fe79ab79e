#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_measure.h"
#include "items/kzv_base_arrowline.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_base_package.h"
#include "items/kzv_base_polyline.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_libsymbol.h"
#include "items/kzv_symshape.h"
#include "platform/text_measurer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// A value as a binary record holds it: little-endian.
template <typename T>
QByteArray Bytes(T aValue) {
    static_assert(std::endian::native == std::endian::little);
    QByteArray bytes(static_cast<qsizetype>(sizeof aValue), '\0');
    std::memcpy(bytes.data(), &aValue, sizeof aValue);
    return bytes;
}

QByteArray Int32Bytes(int32_t aValue) { return Bytes(aValue); }
QByteArray Int16Bytes(int16_t aValue) { return Bytes(aValue); }
QByteArray UInt16Bytes(uint16_t aValue) { return Bytes(aValue); }
QByteArray SingleBytes(float aValue) { return Bytes(aValue); }
QByteArray Int64Bytes(int64_t aValue) { return Bytes(aValue); }

float NotANumber() { return std::numeric_limits<float>::quiet_NaN(); }

// One field of a label file: the label made, the field set through its setter
// to one of two probes (the offset at which the two files hold the probes is
// the field's), a value stored there and the value the file keeps after a read.
struct TFieldCase {
    const char* What;
    std::function<void(TKZorvek&)> Make;
    std::function<void(TKZorvek&, int)> Set;
    QByteArray Probes[2];
    QByteArray Stored;
    QByteArray Kept;
};

// The offset at which aFirst holds aProbe0 and aSecond aProbe1; -1 unless there is exactly one.
qsizetype FieldAt(const QByteArray& aFirst, const QByteArray& aSecond, const QByteArray& aProbe0,
                  const QByteArray& aProbe1) {
    qsizetype found = -1;
    for (qsizetype i = 0; i + aProbe0.size() <= aFirst.size() && aFirst.size() == aSecond.size(); ++i) {
        if (aFirst.mid(i, aProbe0.size()) != aProbe0 || aSecond.mid(i, aProbe1.size()) != aProbe1) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

template <typename Item>
Item& Last(TKZorvek& aLabel) {
    return dynamic_cast<Item&>(*aLabel.GetItem(aLabel.ItemsCount()));
}

class LabelRanges : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }

    // Reads the file with aCase's value stored, checks what it keeps and that
    // the label read back from its JSON saves the same binary file.
    void Check(const TFieldCase& aCase) {
        QByteArray files[2];
        for (int k = 0; k < 2; ++k) {
            TKZorvek label;
            aCase.Make(label);
            aCase.Set(label, k);
            files[k] = label.SaveBinary();
        }
        const qsizetype at = FieldAt(files[0], files[1], aCase.Probes[0], aCase.Probes[1]);
        ASSERT_GE(at, 0) << aCase.What;
        QByteArray file = files[0];
        file.replace(at, aCase.Stored.size(), aCase.Stored);
        TKZorvek binary;
        binary.LoadBinary(file);
        const QByteArray saved = binary.SaveBinary();
        EXPECT_EQ(saved.mid(at, aCase.Kept.size()).toHex(), aCase.Kept.toHex()) << aCase.What;
        TKZorvek fromJson;
        fromJson.LoadJson(binary.GetJsonString(false).toUtf8());
        EXPECT_EQ(fromJson.SaveBinary().toHex(), saved.toHex()) << aCase.What;
    }

    TFixedTextMeasurer fMeasurer;
};

void Nothing(TKZorvek&) {}

// 20 mm high items, 60 mm wide.
void Rectangle(TKZorvek& aLabel) { aLabel.AddBaseRectangle(10000, 10000, 60000, 20000); }
void Image(TKZorvek& aLabel) { aLabel.AddBaseImage(10000, 10000, 60000, 20000, QString()); }
void Nutri(TKZorvek& aLabel) { aLabel.AddBaseNutriScore(10000, 10000, 60000, 20000); }
void Package(TKZorvek& aLabel) { aLabel.AddBasePackage(10000, 10000, 60000, 20000); }
void Drawing(TKZorvek& aLabel) { aLabel.SetEditorMode(TKZVEditorMode::emDrawing); }

// A library symbol used by a symbol item, with one text.
void SymbolWithText(TKZorvek& aLabel) {
    auto symbol =
        TKZVLibSymbol::AddSymbol(QStringLiteral("T"), QStringLiteral("Marks"), QString(), TKZVUnits::unMM, 0, 0);
    symbol->Text(1, 1, QStringLiteral("A"), TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop, 0);
    aLabel.AddSymbol(std::move(symbol), false);
    aLabel.AddBaseSymbol(10000, 10000);
}

TKZVSymText& SymbolText(TKZorvek& aLabel) {
    return dynamic_cast<TKZVSymText&>(*dynamic_cast<TKZVLibSymbol&>(*aLabel.GetSymbol(1)).Command(1));
}

}  // namespace

// A binary file may hold what no setter leaves: it is read as the setter keeps
// it (the JSON reader keeps the same), so that the file read back from its JSON
// is the same file.
TEST_F(LabelRanges, BinaryValuesAreKeptInTheSettersRanges) {
    const auto mm = [](int k) { return k ? 3.456f : 2.345f; };
    const QByteArray mmProbes[2] = {Int32Bytes(2345), Int32Bytes(3456)};
    const TFieldCase cases[] = {
        {"arrow line terminator",
         [](TKZorvek& l) { l.AddBaseArrowLine(0, 0, 30000, 0); },
         [&](TKZorvek& l, int k) { Last<TKZVBaseArrowLine>(l).SetSizeFrom(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(100),
         Int32Bytes(500)},
        {"polyline terminator",
         [](TKZorvek& l) {
             l.AddBasePolyLine({0, 0, 10000, 5000, 20000, 0});
         },
         [&](TKZorvek& l, int k) { Last<TKZVBasePolyLine>(l).SetSizeTo(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(-3),
         Int32Bytes(500)},
        {"arrow line font height",
         [](TKZorvek& l) { l.AddBaseArrowLine(0, 0, 30000, 0); },
         [&](TKZorvek& l, int k) { Last<TKZVBaseArrowLine>(l).SetFontHeight(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(10),
         Int32Bytes(1000)},
        {"rating position",
         [](TKZorvek& l) { l.AddBaseRank(10000, 10000, 30000, 6000); },
         [](TKZorvek& l, int k) {
             Last<TKZVBaseRank>(l).SetMaximum(7);
             Last<TKZVBaseRank>(l).SetPosition(k ? 5 : 3);
         },
         {UInt16Bytes(3), UInt16Bytes(5)},
         UInt16Bytes(900),
         UInt16Bytes(7)},
        {"package box font",
         Package,
         [&](TKZorvek& l, int k) { Last<TKZVBasePackage>(l).SetFontHeightBox(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(10),
         Int32Bytes(1000)},
        {"table padding",
         [](TKZorvek& l) { l.AddBaseTable(0, 0, 60000, 30000); },
         [&](TKZorvek& l, int k) { Last<TKZVBaseTable>(l).SetPaddingX(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(-7000),
         Int32Bytes(0)},
        {"dimension arrow opening",
         Drawing,
         [](TKZorvek& l, int k) { l.GetDimStyle(1)->SetArrowOpen(k ? 12 : 10); },
         {Int16Bytes(10), Int16Bytes(12)},
         Int16Bytes(40),
         Int16Bytes(22)},
        {"dimension font height",
         Drawing,
         [&](TKZorvek& l, int k) { l.GetDimStyle(1)->SetFontHeight(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(20000),
         Int32Bytes(15000)},
        {"dimension pen width",
         Drawing,
         [](TKZorvek& l, int k) { l.GetDimStyle(1)->SetDimPenWidth(k ? 0.5f : 0.4f); },
         {Int32Bytes(400), Int32Bytes(500)},
         Int32Bytes(9000),
         Int32Bytes(2000)},
        {"dimension gap",
         Drawing,
         [&](TKZorvek& l, int k) { l.GetDimStyle(1)->SetExtGap(k ? 1.456f : 1.345f); },
         {Int32Bytes(1345), Int32Bytes(1456)},
         Int32Bytes(30000),
         Int32Bytes(4000)},  // 1 mm inside a 5 mm line
        {"library symbol text angle",
         SymbolWithText,
         [](TKZorvek& l, int k) { SymbolText(l).SetAngle(k ? 34.5f : 23.5f); },
         {SingleBytes(23.5f), SingleBytes(34.5f)},
         SingleBytes(NotANumber()),
         SingleBytes(0)},
        {"Data Matrix module height of its ratio",
         [](TKZorvek& l) { l.AddBaseDataMatrix(10000, 10000, "DM"); },
         [](TKZorvek& l, int k) {
             Last<TKZVBaseDataMatrix>(l).SetBarWidth(0.3f);
             Last<TKZVBaseDataMatrix>(l).SetRatio(k ? 0.2f : 0.1f);
         },
         {Int32Bytes(30), Int32Bytes(60)},
         Int32Bytes(45),
         Int32Bytes(45)},
    };
    for (const TFieldCase& c : cases) Check(c);
}

// A radius or a padding limited by the item's size stays as stored: the size
// may have changed since the setter limited it (a 10 mm wide Nutri-Score keeps
// its 1 mm letters' radius), and a read must not change a saved label. The JSON
// reader keeps it as the binary one does.
TEST_F(LabelRanges, ValuesLimitedByTheSizeAreKeptAsStored) {
    const auto mm = [](int k) { return k ? 3.456f : 2.345f; };
    const QByteArray mmProbes[2] = {Int32Bytes(2345), Int32Bytes(3456)};
    const TFieldCase cases[] = {
        {"rectangle radius",
         Rectangle,
         [&](TKZorvek& l, int k) { Last<TKZVBaseRectangle>(l).SetRadio(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
        {"image padding",
         Image,
         [&](TKZorvek& l, int k) { Last<TKZVBaseImage>(l).SetPadding(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
        {"image radius",
         Image,
         [&](TKZorvek& l, int k) { Last<TKZVBaseImage>(l).SetRadio(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
        {"Nutri-Score radius",
         Nutri,
         [&](TKZorvek& l, int k) { Last<TKZVBaseNutri>(l).SetRadio(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
        {"Nutri-Score letters' radius",
         Nutri,
         [&](TKZorvek& l, int k) { Last<TKZVBaseNutri>(l).SetInnerRadio(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
        {"package radius",
         Package,
         [&](TKZorvek& l, int k) { Last<TKZVBasePackage>(l).SetRadio(mm(k)); },
         {mmProbes[0], mmProbes[1]},
         Int32Bytes(90000),
         Int32Bytes(90000)},
    };
    for (const TFieldCase& c : cases) Check(c);
}

// Lengths beyond 2^24 micrometres (16.7 m), which a single cannot hold to the
// micrometre, come back from a JSON file exactly, as points do.
TEST_F(LabelRanges, LengthsBeyondTwoToThe24MicrometresReadBackFromJsonExactly) {
    const auto inches = [](TKZorvek& l) { l.SetUnits(TKZVUnits::unINCH); };
    const TFieldCase cases[] = {
        {"label width",
         Nothing,
         [](TKZorvek& l, int k) { l.Measure().SetWidth(k ? 71.234f : 61.234f); },
         {Int32Bytes(61234), Int32Bytes(71234)},
         Int32Bytes(20000001),
         Int32Bytes(20000001)},
        {"margin in inches",
         inches,
         [](TKZorvek& l, int k) { l.Measure().SetMarginLeft(k ? 0.5f : 0.25f); },
         {Int32Bytes(6350), Int32Bytes(12700)},
         Int32Bytes(61229241),
         Int32Bytes(61229241)},
        {"text padding",
         [](TKZorvek& l) { l.AddBaseText(10000, 10000); },
         [](TKZorvek& l, int k) { Last<TKZVBaseText>(l).SetPaddingX(k ? 3.456f : 2.345f); },
         {Int32Bytes(2345), Int32Bytes(3456)},
         Int32Bytes(33554433),
         Int32Bytes(33554433)},
        {"table column height",
         [](TKZorvek& l) {
             l.AddBaseTable(0, 0, 60000, 30000);
             Last<TKZVBaseTable>(l).AddColumn(QStringLiteral("Item"), QString());
         },
         [](TKZorvek& l, int k) {
             Last<TKZVBaseTable>(l)
                 .GetColumn(Last<TKZVBaseTable>(l).ColumnCount())
                 ->ColumnRow()
                 .SetHeight(k ? 9.876f : 8.765f);
         },
         {Int32Bytes(8765), Int32Bytes(9876)},
         Int32Bytes(33554433),
         Int32Bytes(33554433)},
        {"library symbol coordinate",
         SymbolWithText,
         [](TKZorvek& l, int k) { SymbolText(l).SetPointX(1, k ? 3.5f : 2.5f); },
         {Int64Bytes(2500), Int64Bytes(3500)},
         Int64Bytes(40000001),
         Int64Bytes(40000001)},
    };
    for (const TFieldCase& c : cases) Check(c);
}
