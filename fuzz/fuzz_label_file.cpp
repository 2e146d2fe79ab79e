#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_label.h"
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

}  // namespace

// Input: a form byte (even: binary, odd: JSON), then a label file of that form.
// A file that loads saves a file that loads and saves the same bytes, and writes
// well-formed SVG. The JSON of a binary file reads, and what that reading
// writes reads back to the same JSON (the JSON form holds factors and scales
// to two decimals, the binary form as stored).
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
    const QByteArray jsonOfBinary = MeasuredJson(first, false);
    const QByteArray jsonRead = MeasuredJson(jsonOfBinary, true);
    const QByteArray jsonAgain = MeasuredJson(jsonRead, true);
    FuzzCheck(jsonRead == jsonAgain, "JSON of a binary file changed on its second reading", jsonRead, jsonAgain);
    return 0;
}
