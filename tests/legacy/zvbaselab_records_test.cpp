/*
 * Pins the byte layout of a label's records and checks how they are read at each file version. The
 * helpers read and write the parts of a test label in one fixed order over a shared reader or
 * writer, whose position alone tells where the next record begins. Sample files come from the
 * fixture writer, so reading is judged against bytes the label did not write itself. The tests
 * then go from the exact bytes of a new label, through versions and units, to a write and read
 * round trip and to files that are cut short or hold bad values.
 */
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the expected
// strings only group the fields: "05000000 0a" gives five bytes.
QByteArray HexBytes(const char* aHex) { return QByteArray::fromHex(aHex); }

// Works for a part that has a WriteData taking a TBinaryWriter. The surface block and the counters
// are written by the label itself, so they do not go through here.
template <typename Part>
QByteArray BytesOf(const Part& aPart) {
    TBinaryWriter writer;
    aPart.WriteData(writer);
    return writer.Data();
}

// The records in file order, as a document reads them.
void ReadParts(TTestLab& aLab, int32_t aVersion, TBinaryReader& aReader) {
    aLab.Measure().ReadData(aVersion, aReader);
    aLab.Title().ReadData(aVersion, aReader);
    aLab.BackSurf().ReadData(aVersion, aReader);
    // The grid and the selection colour go to the label's editor, so a test that wants to see them
    // must call SetEditor before reading.
    aLab.ReadSurfaceData(aVersion, aReader);
    aLab.Frame().ReadData(aVersion, aReader);
    aLab.PrintInfo().ReadData(aVersion, aReader);
    aLab.ReadCounters(aVersion, aReader);
}

// Must keep the order of ReadParts: no part is announced by a tag, so two swapped lines here would
// make one record read the bytes of another.
void WriteParts(const TTestLab& aLab, TBinaryWriter& aWriter) {
    aLab.Measure().WriteData(aWriter);
    aLab.Title().WriteData(aWriter);
    aLab.BackSurf().WriteData(aWriter);
    aLab.WriteSurfaceData(aWriter);
    aLab.Frame().WriteData(aWriter);
    aLab.PrintInfo().WriteData(aWriter);
    aLab.WriteCounters(aWriter);
}

// The values differ from those of a new label, so a field that was never read shows up: Width is
// 8000 against 6000, NuHor 5 against 7. Lengths are multiples of ten, because a version 19 file
// holds tenths: MarLeft 120 is stored as 12 and comes back whole.
fixture::Writer SampleWriter(int32_t aVersion) {
    fixture::Writer w(aVersion);
    fixture::Measure m;
    m.Width = 8000;
    m.Height = 4000;
    m.MarLeft = 120;
    m.NuHor = 5;
    m.PaperWidth = 20000;
    m.InnerCircle = 300;
    m.LabelType = 1;
    fixture::Title t;
    t.FontHeight = 420;
    t.FontColor = 0x0000FF;
    t.X = 15;  // never scaled
    t.Y = 25;
    t.Print = true;
    t.FontName = "Courier";
    // The Ñ lies outside ASCII, so the text survives only if writer and reader agree on its
    // encoding.
    t.Text = QStringLiteral("Caja Ñ");
    fixture::Back b;
    b.Color = 0x00FF00;
    b.Style = 4;
    b.AlignLeft = 1000;
    b.AlignTop = 2000;
    b.ShowAlign = true;
    b.Print = true;
    fixture::Surface s;
    s.GridColor = 0x808080;
    s.GridX = 100;
    s.GridY = 200;
    s.GridShow = true;
    s.ShowMargins = true;
    s.SelColor = 0xFF;
    fixture::Frame f;
    f.Color = 0x010203;
    f.Dist1 = 50;
    f.Radio = 150;
    f.Style = 2;
    f.PenWidth = 30;
    fixture::Print p;
    p.NumLabs = 12;
    p.FirstRow = 2;
    p.FirstLab = 3;
    p.LastLab = 9;
    // 256 needs both bytes of the two-byte paper size; a reader that took only the low byte would
    // get 0.
    p.PaperSize = 256;
    p.Orientation = 1;
    p.PrinterIndex = 2;
    p.PrinterName = QStringLiteral("Zebra");
    p.FieldRepetition = "Copies";
    p.ContinousPaper = true;
    fixture::Counter c;
    // Both ends of the range lie above 4294967295, the largest unsigned 32-bit number, so a
    // counter cut to 32 bits would fail the comparison.
    c.NumFrom = 5000000000;
    c.NumTo = 5000000100;
    c.Step = 2;
    c.NumBefore = 12;
    c.Format = "000";
    c.Name = "Serial";
    // The chain follows the order in which ReadParts takes the records.
    w.MeasureRecord(m).TitleRecord(t).BackRecord(b).SurfaceBlock(s).FrameRecord(f).PrintRecord(p).CountersBlock({c});
    return w;
}

}  // namespace

// Numbers are stored low byte first in four bytes: 6000 is 0x1770 and is written 70 17 00 00.
// Eleven of them and one byte for the label type make a record of 45 bytes. The values are those
// of a new label, so changing a default breaks this test as well as changing the layout.
TEST(ZVRecords, MeasureRecordLayout) {
    TTestLab lab;
    EXPECT_EQ(BytesOf(lab.Measure()), HexBytes("70170000"  // Width 6000
                                               "ac0d0000"  // Height 3500
                                               "f4010000"  // MarLeft 500
                                               "e8030000"  // MarTop 1000
                                               "90010000"  // DiHor 400
                                               "90010000"  // DiVer 400
                                               "07000000"  // NuHor 7
                                               "03000000"  // NuVer 3
                                               "08520000"  // PaperWidth 21000
                                               "04740000"  // PaperHeight 29700
                                               "00000000"  // InnerCircle
                                               "00"));     // LabelType ltRect
}

TEST(ZVRecords, TitleAndPrintRecordLayout) {
    TTestLab lab;
    // A string starts with a four-byte count. The font name then takes one byte per character, the
    // text two, low byte first.
    EXPECT_EQ(BytesOf(lab.Title()), HexBytes("f4010000"                             // FontHeight 500
                                             "00000000"                             // FontColor
                                             "00000000 00000000"                    // Position
                                             "00"                                   // Print
                                             "05000000 417269616c"                  // FontName "Arial"
                                             "05000000 0a 5400690074006c006500"));  // Text "Title"
    // The paper size takes two bytes where the other numbers take four. The printer index is
    // signed: -99 is 0xffffff9d, written 9d ff ff ff.
    EXPECT_EQ(BytesOf(lab.PrintInfo()), HexBytes("01000000"                         // NumLabs
                                                 "ff000000"                         // MarginColor
                                                 "01000000 01000000"                // FirstRow, FirstCol
                                                 "01000000 00000000"                // FirstLab, LastLab
                                                 "0900"                             // PaperSize A4
                                                 "00"                               // Orientation portrait
                                                 "9dffffff"                         // PrinterIndex -99
                                                 "00000000"                         // PrinterName
                                                 "00000000"                         // FieldRepetition
                                                 "00"));                            // ContinousPaper
    TBinaryWriter surface;
    lab.WriteSurfaceData(surface);
    // The block keeps its full length even without an editor, so the frame record that follows
    // stays where the reader expects it.
    EXPECT_EQ(surface.Data(), QByteArray(18, '\0'));  // no design surface
}

TEST(ZVRecords, EachVersionReadsItsRecords) {
    for (int32_t version : fixture::Versions) {
        SCOPED_TRACE(version);
        const fixture::Writer file = SampleWriter(version);
        TTestLab lab;
        TFakeEditor editor;
        lab.SetEditor(&editor);
        // This colour and the printer name below are set before reading, so a version whose file
        // lacks the field must leave them as they were, which a reset to the default would not.
        lab.Title().FontColor = 0x777777;
        lab.PrintInfo().PrinterName = QStringLiteral("Before");
        TBinaryReader reader(file.Bytes());
        ReadParts(lab, version, reader);
        // Catches a field read at a version that does not hold it, or one skipped, even where the
        // values happen to match.
        EXPECT_TRUE(reader.AtEnd());

        EXPECT_EQ(lab.Measure().WidthHundredths(), 8000);
        EXPECT_EQ(lab.Measure().MarLeftHundredths(), 120);
        EXPECT_EQ(lab.Measure().NuHor(), 5);
        EXPECT_EQ(lab.Measure().InnerCircleHundredths(), 300);
        EXPECT_EQ(lab.Measure().LabelType(), TZorvekType::ltCircle);
        EXPECT_EQ(lab.Title().FontHeightHundredths(), 420);
        EXPECT_EQ(lab.Title().FontColor, version >= 19 ? 0x0000FFu : 0x777777u);
        // Neither number is a multiple of ten, so scaling the position like a length would not
        // give 15 and 25 back.
        EXPECT_EQ(lab.Title().Position(), (TZVIntPoint{15, 25}));
        EXPECT_EQ(lab.Title().FontName, QStringLiteral("Courier"));
        EXPECT_EQ(lab.Title().Text, QStringLiteral("Caja Ñ"));
        EXPECT_EQ(lab.BackSurf().Style(), TZVBackStyle::biGraCircle);
        EXPECT_EQ(lab.BackSurf().AlignTopHundredths(), 2000);
        EXPECT_FALSE(lab.BackSurf().ShowAlign());  // not restored
        EXPECT_TRUE(lab.BackSurf().Print());
        EXPECT_EQ(editor.Grid.IncY, 200);
        EXPECT_TRUE(editor.Grid.Show);
        EXPECT_EQ(editor.SelColor, 0xFFu);
        // The file holds true here, yet reading leaves the label's own flag alone.
        EXPECT_FALSE(lab.ShowMargins);
        EXPECT_EQ(lab.Frame().Style(), TZVFrameStyle::fsTwoLine);
        EXPECT_EQ(lab.Frame().RadioHundredths(), 150);
        EXPECT_EQ(lab.Frame().PenWidthHundredths(), 30);
        EXPECT_EQ(lab.PrintInfo().NumLabs(), 12);
        EXPECT_EQ(lab.PrintInfo().LastLab(), 9);
        EXPECT_EQ(lab.PrintInfo().PaperSize, 256);
        EXPECT_EQ(lab.PrintInfo().Orientation, TPrinterOrientation::poLandscape);
        // Below 2800 the printer fields are absent: the index keeps the new label's -99, the name
        // keeps "Before", and the paper size and orientation are still read.
        const bool printer = version >= 2800;
        EXPECT_EQ(lab.PrintInfo().PrinterIndex, printer ? 2 : -99);
        EXPECT_EQ(lab.PrintInfo().PrinterName, printer ? QStringLiteral("Zebra") : QStringLiteral("Before"));
        EXPECT_EQ(lab.PrintInfo().FieldRepetition(), printer ? QStringLiteral("Copies") : QString());
        EXPECT_EQ(lab.PrintInfo().ContinousPaper(), printer);
        // An ASSERT, because the block below dereferences the counter. Counters are numbered from
        // 1 and exist in files from version 20 on.
        ASSERT_EQ(lab.CounterCount(), version >= 20 ? 1 : 0);
        if (version >= 20) {
            const TZVCounter& c = *lab.GetCounter(1);
            EXPECT_EQ(c.NumFrom, 5000000000);
            EXPECT_EQ(c.NumTo, 5000000100);
            EXPECT_EQ(c.Step, 2);
            EXPECT_EQ(c.NumBefore, 12);
            EXPECT_EQ(c.Format, QStringLiteral("000"));
            EXPECT_EQ(c.Name, QStringLiteral("Serial"));
        }
    }
}

// 600 is 0x0258, written 58 02 00 00, and is read back times ten as 6000; without the scaling the
// width would be 600. NuHor is a count, so it stays 7.
TEST(ZVRecords, TenthsBeforeVersion20) {
    fixture::Writer file(19);
    file.MeasureRecord({});
    EXPECT_EQ(file.Bytes().left(4), HexBytes("58020000"));  // 600 tenths
    TTestLab lab;
    TBinaryReader reader(file.Bytes());
    lab.Measure().ReadData(19, reader);
    EXPECT_EQ(lab.Measure().WidthHundredths(), 6000);
    EXPECT_EQ(lab.Measure().NuHor(), 7);
}

// Compares the bytes of a second write instead of single fields, so whatever the records hold must
// survive the trip. Five parts are changed first, since an untouched target would otherwise write
// the same bytes without having read anything.
TEST(ZVRecords, WrittenRecordsReadBack) {
    TTestLab source;
    source.Measure().SetWidth(71.5f);
    source.Title().Text = QStringLiteral("Título");
    source.BackSurf().SetColor(0x00AABB);
    source.Frame().SetStyle(TZVFrameStyle::fsOneLine);
    source.PrintInfo().SetFieldRepetition(QStringLiteral("Qty"));
    source.AddCounter(std::make_unique<TZVCounter>()).Name = QStringLiteral("N");
    TBinaryWriter writer;
    WriteParts(source, writer);
    TTestLab target;
    TBinaryReader reader(writer.Data());
    // The records do not carry their version, so the reader has to be told the one the source
    // writes.
    ReadParts(target, source.Version(), reader);
    EXPECT_TRUE(reader.AtEnd());
    TBinaryWriter again;
    WriteParts(target, again);
    EXPECT_EQ(again.Data(), writer.Data());
}

TEST(ZVRecords, DamagedRecordsRaiseTheReadersError) {
    const QByteArray whole = SampleWriter(2810).Bytes();
    // Tries each length from 0 up to one byte short of the whole, so a cut falls at the borders
    // between records as well as inside the fields. A new label for each length keeps the values
    // of one read out of the next.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        TTestLab lab;
        TBinaryReader reader(whole.left(size));
        EXPECT_THROW(ReadParts(lab, 2810, reader), EReadError) << size;
    }
    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    // Each entry holds the bytes of one part alone: a font name claiming 0x7FFFFFFF bytes with
    // none following, a style byte of 8, and a count of 1000000 counters with no counter behind
    // it.
    const Case damaged[] = {
        {"font name past the end", fixture::Writer(2810).I32(500).I32(0).I32(0).I32(0).U8(0).I32(0x7FFFFFFF).Bytes()},
        {"style out of range", fixture::Writer(2810).I32(0).I32(0).I32(0).U8(8).I32(0).I32(0).U8(0).U8(0).Bytes()},
        {"counter count past the end", fixture::Writer(2810).I32(1000000).Bytes()},
    };
    TTestLab lab;
    TBinaryReader title(damaged[0].Bytes);
    EXPECT_THROW(lab.Title().ReadData(2810, title), EReadError);
    EXPECT_EQ(lab.Title().FontHeightHundredths(), 500);  // untouched
    TBinaryReader back(damaged[1].Bytes);
    EXPECT_THROW(lab.BackSurf().ReadData(2810, back), EReadError);
    // The bytes held colour 0 before the bad style, so a colour still white shows that the record
    // is not stored field by field as it is read.
    EXPECT_EQ(lab.BackSurf().Color(), 0xFFFFFFu);
    TBinaryReader counters(damaged[2].Bytes);
    EXPECT_THROW(lab.ReadCounters(2810, counters), EReadError);
    EXPECT_EQ(lab.CounterCount(), 0);
}
