/*
 * Checks that the sizes of barcodes and two-dimensional codes survive conversion from millimetre,
 * inch and centimetre labels. A table of units is crossed with a table of code kinds, and each
 * pair is built, converted and loaded in its own TElementRun. SizesOf reduces the different item
 * classes to one record of whole micrometres, so that one expected value serves a code kind in all
 * three units.
 */
#include "barcodes/zvtypes_bar.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_code_item.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "tests/migrate/migrate_fixture.h"

#include <cmath>

namespace {

// Module and bar sizes and paddings of a converted code, micrometres.
struct TCodeSizes {
    int32_t Width;
    int32_t Height;
    int32_t PaddingX;
    int32_t PaddingY;
    // Whole numbers make exact comparison possible where floats would need a tolerance.
    bool operator==(const TCodeSizes&) const = default;
};

// Lets the test framework print the four sizes when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& aOut, const TCodeSizes& s) {
    return aOut << "{" << s.Width << ", " << s.Height << ", " << s.PaddingX << ", " << s.PaddingY << "}";
}

// Rounds to the nearest whole number, because a length that went through inches may come back a
// little under its value: 1.99999 mm must give 2000, not 1999.
int32_t Micrometres(float aMillimetres) { return int32_t(std::lround(double(aMillimetres) * 1000)); }

// Code items give their bar sizes as whole micrometres already but their paddings in millimetres,
// while poly items give all four in millimetres. An item of neither class makes the reference cast
// throw, which fails the test.
TCodeSizes SizesOf(TKZVBaseItem* aItem) {
    if (auto* code = dynamic_cast<TKZVCodeItem*>(aItem))
        return {code->BaseBarWidth(), code->BaseBarHeight(), Micrometres(code->PaddingX()),
                Micrometres(code->PaddingY())};
    auto& poly = dynamic_cast<TKZVBasePoly&>(*aItem);
    return {Micrometres(poly.BarWidth()), Micrometres(poly.BarHeight()), Micrometres(poly.GetPaddingX()),
            Micrometres(poly.GetPaddingY())};
}

struct TUnitCase {
    const char* Name;
    TZVUnits Units;
    // Multiplying a length in millimetres by this gives the label's own units: a 2 mm margin is
    // set as 0.2 on a centimetre label and about 0.0787 on an inch label.
    float PerMM;  // display units per millimetre
};

constexpr TUnitCase kCodeUnits[] = {
    {"mm", TZVUnits::unMM, 1.0f}, {"inch", TZVUnits::unINCH, 1 / 25.4f}, {"cm", TZVUnits::unCM, 0.1f}};

// One code element; u is the display units per millimetre. Bar and module
// widths are millimetres in every unit, and so are the module heights of the
// two-dimensional codes; the bar heights of linear codes and all margins are
// display units.
struct TCodeCase {
    const char* Name;
    TKZVItemType Type;
    std::function<void(TZVLab&, float)> Build;
    TCodeSizes Expected;
};

// The builders differ in what they multiply by u. For the linear barcode a height of 12 * u must
// come back as 12000, while the width 0.33f is passed without u and must give 330 in every unit.
// Multiplying a module width by u, or leaving u off a margin, would break the inch and centimetre
// runs but not the millimetre one.
const TCodeCase kCodeKinds[] = {
    {"barcode",
     TKZVItemType::itBarcode,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVBarCode>(lab, 5 * u, 5 * u, 40 * u, 20 * u);
         e->SetCodeType(TZVBar::CODE128B);
         e->SetBarCode("12345");
         e->SetBarWidth(0.33f);
         e->SetBHeight(12 * u);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {330, 12000, 2000, 1000}},
    {"barcode of parts",
     TKZVItemType::itPolyText,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVPolyText>(lab, 5 * u, 5 * u, 40 * u, 20 * u);
         e->SetIsBarcode(true);
         e->SetCodeType(TZVBar::EAN128B);
         e->SetBarWidth(0.33f);
         e->SetBHeight(12 * u);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {330, 12000, 2000, 1000}},
    {"PDF417",
     TKZVItemType::itPDF417,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVPdf417>(lab, 5 * u, 5 * u, 40 * u, 20 * u);
         e->SetCode("PDF417 code");
         e->SetBarWidth(0.5f);
         e->SetBHeight(1.5f);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {500, 1500, 2000, 1000}},
    {"Data Matrix",
     TKZVItemType::itDataMatrix,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVDataMatrix>(lab, 5 * u, 5 * u, 20 * u, 20 * u);
         e->SetCode("DM code");
         e->SetBarWidth(0.5f);
         e->SetBHeight(0.6f);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {500, 600, 2000, 1000}},
    {"QR code",
     TKZVItemType::itQRCode,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVQRCode>(lab, 5 * u, 5 * u, 20 * u, 20 * u);
         e->SetCode(QStringLiteral("QR code"));
         // No height is set for this code, and the expected height of 500 equals the width: its
         // modules are square.
         e->SetBarWidth(0.5f);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {500, 500, 2000, 1000}},
    {"QR code of parts",
     TKZVItemType::itPolyText,
     [](TZVLab& lab, float u) {
         auto* e = Placed<TZVQRCodePoly>(lab, 5 * u, 5 * u, 20 * u, 20 * u);
         e->SetBarWidth(0.5f);
         e->SetLeftMargin(2 * u);
         e->SetTopMargin(1 * u);
     },
     {500, 500, 2000, 1000}},
};

}  // namespace

// A small label per code kind and unit: every size lands in micrometres as
// the legacy label meant it.
TEST(MigrationCodes, SizesKeepTheirLengthInEveryUnit) {
    for (const TUnitCase& unit : kCodeUnits) {
        for (const TCodeCase& c : kCodeKinds) {
            SCOPED_TRACE(std::string(c.Name) + " in " + unit.Name);
            TElementRun run;
            run.Convert(unit.Units, [&](TZVLab& lab) { c.Build(lab, unit.PerMM); });
            ASSERT_EQ(run.Loaded.ItemsCount(), 1);
            EXPECT_EQ(run.Item()->ItemType(), c.Type);
            EXPECT_EQ(SizesOf(run.Item()), c.Expected);
            // Repeats the check on the label still in memory, which separates a wrong conversion
            // from a loss in saving or loading.
            EXPECT_EQ(SizesOf(run.Label.GetItem(1)), c.Expected);
        }
    }
}
