#include "core/kzv_base_json.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_label.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_text.h"
#include "items/kzv_matrix_code.h"
#include "platform/exceptions.h"

#include <QXmlStreamReader>

namespace {

// A label that loads writes an SVG that any XML reader reads.
void CheckSvg(const QByteArray& aFile, bool aJson) {
    TFuzzLabel label;
    aJson ? label.LoadJson(aFile) : label.LoadBinary(aFile);
    const QString svg = label.SVG(TKZVExportSVG::svCurUnitNoMed, 1, true);
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) reader.readNext();
    FuzzCheck(!reader.hasError(), "the label's SVG is not XML", reader.errorString().toUtf8(), svg.toUtf8());
}

template <typename Item>
void RoundToTwoDecimals(TKZVBaseItem& aItem, float (Item::*aGet)() const, void (Item::*aSet)(float)) {
    if (auto* item = dynamic_cast<Item*>(&aItem)) (item->*aSet)(static_cast<float>(KZVRound2((item->*aGet)())));
}

// The binary file of the label that aFile holds, with the factors and scales
// that the JSON form holds to two decimals set to those two decimals.
QByteArray WithJsonFactors(const QByteArray& aFile) {
    TFuzzLabel label;
    label.LoadBinary(aFile);
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
        TKZVBaseItem& item = *label.GetItem(i);
        RoundToTwoDecimals(item, &TKZVBaseText::ScaleX, &TKZVBaseText::SetScaleX);
        RoundToTwoDecimals(item, &TKZVBasePara::Interline, &TKZVBasePara::SetInterline);
        RoundToTwoDecimals(item, &TKZVBaseBarcode::BarWidthFactor, &TKZVBaseBarcode::SetBarWidthFactor);
        RoundToTwoDecimals(item, &TKZVBasePoly::BarWidthFactor, &TKZVBasePoly::SetBarWidthFactor);
        RoundToTwoDecimals(item, &TKZVMatrixCode::Ratio, &TKZVMatrixCode::SetRatio);
    }
    return label.SaveBinary();
}

}  // namespace

// Input: a form byte (even: binary, odd: JSON), then a label file of that form.
// A file that loads saves a file that loads and saves the same bytes, and writes
// well-formed SVG. The binary reader and the JSON reader make the same label
// of a binary file and of its JSON, once the file's factors and scales have
// the two decimals that the JSON form holds them to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 1) return 0;
    const bool json = aData[0] % 2 != 0;
    const auto rewrite = json ? RewriteLabelJson : RewriteLabelBinary;
    const QByteArray file(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    QByteArray first;
    try {
        first = rewrite(file);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray second = rewrite(first);
    FuzzCheck(first == second, "label file changed on its second reading", json ? first : first.toHex(' '),
              json ? second : second.toHex(' '));
    CheckSvg(file, json);
    if (json) return 0;
    const QByteArray jsonOfBinary = MeasuredJson(WithJsonFactors(first), false);
    const QByteArray jsonRead = MeasuredJson(jsonOfBinary, true);
    FuzzCheck(jsonOfBinary == jsonRead, "JSON of a binary file changed on reading", jsonOfBinary, jsonRead);
    return 0;
}
