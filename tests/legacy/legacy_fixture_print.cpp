/*
 * Assembles complete label files from a set of page records, with ready-made sheets for counters,
 * frames, round labels and data sets. The ready-made functions change a few defaults and hand
 * SheetFile a callback that writes the elements. SheetFile writes the page records and the element
 * count first, then runs the callback on the same writer.
 */
#include "tests/legacy/legacy_fixture_print.h"

#include "tests/legacy/legacy_fixture_text.h"

namespace fixture {

QByteArray SheetFile(int32_t aVersion, const Sheet& aSheet, int32_t aCount,
                     const std::function<void(Writer&)>& aElements) {
    Writer w(aVersion);
    Header head = aSheet.Head;
    // Versions 18 and 19 always get a bitmap here, even if the sheet asks for none. The change is
    // made on a copy, so aSheet keeps its value.
    head.Bitmap = head.Bitmap || (aVersion >= 18 && aVersion < 20);
    w.HeaderRecord(head).MeasureRecord(aSheet.Size).TitleRecord(aSheet.Caption).BackRecord(aSheet.Background);
    w.SurfaceBlock({}).FrameRecord(aSheet.Border).U8(aSheet.Link).PrintRecord(aSheet.Range);
    w.CountersBlock(aSheet.Counters).I32(aCount);
    // The callback must write exactly aCount elements, as nothing compares the two.
    aElements(w);
    return w.Bytes();
}

namespace {

Data BoundTo(const QByteArray& aField) {
    Data data;
    data.Bound = true;
    data.FieldName = aField;
    return data;
}

}  // namespace

QByteArray CounterSheet() {
    Sheet sheet;
    sheet.Head.LabelName = QStringLiteral("Shelf");
    Counter counter;
    // The text below is bound to this same name; change both together.
    counter.Name = "NUM";
    counter.NumFrom = 1;
    counter.NumTo = 40;
    counter.Num = 40;
    sheet.Counters = {counter};
    return SheetFile(2810, sheet, 1, [](Writer& w) { Text(w, Points(500, 600, 500, 600), BoundTo("NUM"), {}); });
}

QByteArray FramedTexts19() {
    Sheet sheet;
    sheet.Border.Style = 1;
    sheet.Border.Dist1 = 100;
    TextFields bold;
    bold.Text = QStringLiteral("Bold");
    bold.Bold = true;
    TextFields plain;
    plain.Text = QStringLiteral("Plain");
    // Version 19 stores tenths, so the point (300, 400) is written as 30 and 40. Capturing by
    // reference works because SheetFile runs the callback before it returns.
    return SheetFile(19, sheet, 2, [&](Writer& w) {
        Text(w, Points(300, 400, 300, 400), {}, bold);
        Text(w, Points(300, 1400, 300, 1400), {}, plain);
    });
}

QByteArray RoundLabel() {
    Sheet sheet;
    sheet.Size.Width = 4000;
    sheet.Size.Height = 4000;
    sheet.Size.LabelType = 1;
    sheet.Size.InnerCircle = 1000;
    sheet.Size.NuVer = 2;
    sheet.Size.NuHor = 2;
    sheet.Background.Style = 4;
    sheet.Background.Color = 0x0000FF;
    sheet.Background.ToColor = 0xFF0000;
    sheet.Background.Print = true;
    TextFields text;
    text.Text = QStringLiteral("Round");
    return SheetFile(2810, sheet, 1, [&](Writer& w) { Text(w, Points(1000, 1800, 1000, 1800), {}, text); });
}

QByteArray DataLabel(const QString& aDataSet) {
    Sheet sheet;
    sheet.Head.DatasetName = aDataSet;
    sheet.Link = true;
    // This field is written from version 2800 on, so an older version would lose the repetition.
    sheet.Range.FieldRepetition = "COPIES";
    return SheetFile(2810, sheet, 1, [](Writer& w) { Text(w, Points(500, 600, 500, 600), BoundTo("NAME"), {}); });
}

}  // namespace fixture
