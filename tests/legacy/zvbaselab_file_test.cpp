/*
 * Tests of reading and writing a label file, on byte arrays built in memory and, for a few, on
 * files in a temporary folder. Sample files are written field by field for a chosen version and
 * loaded through LoadBytes; FileLoadError turns a failed load into its message, so one helper
 * serves both the good files and the damaged ones. The tests cover the conversions from older
 * versions, the byte-for-byte round trip, files cut short or altered, what a load resets or keeps
 * in a label already in use, and when a missing field of a bound label is reported.
 */
#include "legacy/zvelement_registry.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "platform/binary_stream.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray SavedBytes(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// Migration is the default here, so a test that wants the other way of loading has to pass false
// or call LoadLabStream itself.
void LoadBytes(TZVCustomLab& aLab, const QByteArray& aBytes, bool aMigrate = true) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, aMigrate);
}

// Loads and answers the error message, empty when the load succeeds.
QString FileLoadError(TZVCustomLab& aLab, const QByteArray& aBytes) {
    // Only EZvError becomes a message. Another exception type escapes and fails the test, so a
    // damaged file cannot pass by throwing something else.
    try {
        LoadBytes(aLab, aBytes);
    } catch (const EZvError& e) {
        return e.Message();
    }
    return {};
}

// Coordinates and pen width are given in hundredths whatever the version; for an old version the
// writer stores tenths, so the pen width of 50 goes into the file as 5.
fixture::Common LineAt(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2, const char* aID) {
    fixture::Common c = fixture::Points(aX1, aY1, aX2, aY2);
    c.PenWidth = 50;
    c.ID = aID;
    return c;
}

// A file of each element kind, written from the record tables.
QByteArray SampleFile(int32_t aVersion) {
    fixture::Header header;
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    fixture::Counter counter;
    counter.Name = "N";
    fixture::Writer w = fixture::Document(aVersion, header, {counter});
    fixture::Data data;
    data.FontHeight = 400;
    // The element count must equal the number of records written after it, so a new record here
    // needs this number raised, along with the count the tests expect.
    w.I32(4);
    // Several values are chosen to come back changed: a line drawn from right to left, a rating of
    // 7, and a symbol with two different character codes. EveryVersionLoadsWithItsConversions
    // checks what the load makes of them.
    w.Line(LineAt(1000, 500, 200, 900, "Line1"));
    w.Rect(LineAt(100, 100, 600, 400, "Rectangle1"), 50, true, 2);
    w.Rank(LineAt(0, 0, 1000, 300, "Rank1"), data, 7, 2);
    w.Symbol(LineAt(300, 300, -1, -1, "Symbol1"), data, 0xE9, 0x2665, true, 60);
    return w.Bytes();
}

}  // namespace

TEST(ZVLabelFile, EveryVersionLoadsWithItsConversions) {
    for (int32_t version : fixture::Versions) {
        SCOPED_TRACE(version);
        TTestLab lab;
        ASSERT_EQ(FileLoadError(lab, SampleFile(version)), QString());
        EXPECT_EQ(lab.FileVersion(), version);
        EXPECT_EQ(lab.Measure().WidthHundredths(), 6000);
        EXPECT_EQ(lab.CounterCount(), version >= 20 ? 1 : 0);
        ASSERT_EQ(lab.ElementCount(), 4);
        auto* line = dynamic_cast<TZVLine*>(lab.GetElement(1));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->ID(), "Line1");
        EXPECT_EQ(line->PenWidthHundredths(), 50);
        // The line was written from (1000, 500) to (200, 900). The load puts the left end first,
        // and Direction 3 goes with that swap.
        EXPECT_EQ(line->P1, (TZVIntPoint{200, 900}));
        EXPECT_EQ(line->Direction, 3);
        auto* rect = dynamic_cast<TZVRect*>(lab.GetElement(2));
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->RadioHundredths(), 50);
        // The record is written with figure 2, yet a version before 2800 must load as figure 1.
        EXPECT_EQ(rect->Figure(), version >= 2800 ? 2 : 1);
        auto* rank = dynamic_cast<TZVRank*>(lab.GetElement(3));
        ASSERT_NE(rank, nullptr);
        // Written as 7 and read as 5: the load brings the value into range instead of refusing the
        // file.
        EXPECT_EQ(rank->RValue(), 5);
        EXPECT_EQ(rank->FontHeightHundredths(), 400);
        auto* symbol = dynamic_cast<TZVSymbol*>(lab.GetElement(4));
        ASSERT_NE(symbol, nullptr);
        // The sample gives the symbol both 0xE9 and 0x2665. Up to version 20 the first is what
        // loads, and later versions give the second.
        EXPECT_EQ(symbol->Character(), QChar(version <= 20 ? 0xE9 : 0x2665));
        EXPECT_EQ(symbol->Number(), version >= 20 ? 60 : 0);
        EXPECT_TRUE(symbol->Bold());
        EXPECT_EQ(lab.PrintInfo().FirstLab(), 1);
        EXPECT_EQ(lab.PrintInfo().LastLab(), 0);
        // Converting an old file does not count as a change, so a label just loaded is unmodified
        // at every version.
        EXPECT_FALSE(lab.Modified());
    }
}

TEST(ZVLabelFile, OlderVersionsStoreTenthsAndOldAccessCodes) {
    struct Case {
        uint8_t Stored;
        TZVDataAccessType Expected;
    };
    // The stored access codes 0 and 1 of version 19 must arrive as daBDEAlias and daDataSet. They
    // are not the current numbering, in which daDataSet is saved as 2.
    for (const Case& c : {Case{0, TZVDataAccessType::daBDEAlias}, Case{1, TZVDataAccessType::daDataSet}}) {
        fixture::Header header;
        header.Access = c.Stored;
        fixture::Writer w = fixture::Document(19, header);
        w.I32(1).Line(LineAt(100, 200, 1100, 200, "L"));
        // PenWidth 5 and P1 (10, 20) in tenths.
        const QByteArray& bytes = w.Bytes();
        TTestLab lab;
        ASSERT_EQ(FileLoadError(lab, bytes), QString());
        EXPECT_EQ(lab.DataAccessType(), c.Expected);
        // The load multiplies by ten: 5 tenths become 50 hundredths, and (10, 20) becomes (100,
        // 200).
        EXPECT_EQ(lab.GetElement(1)->PenWidthHundredths(), 50);
        EXPECT_EQ(lab.GetElement(1)->P1, (TZVIntPoint{100, 200}));
        EXPECT_EQ(lab.GetElement(1)->EleAlign(), TZVEleAlign::eaNone);
    }
}

TEST(ZVLabelFile, DetailNameFromVersion2700) {
    fixture::Header header;
    header.DetailName = QStringLiteral("Lines");
    // One version on each side of 2700. The same header is given to both, so an empty name at 2299
    // comes from the version and not from the data.
    for (int32_t version : {2299, 2799}) {
        TTestLab lab;
        fixture::Writer w = fixture::Document(version, header);
        w.I32(0);
        ASSERT_EQ(FileLoadError(lab, w.Bytes()), QString());
        EXPECT_EQ(lab.DetailName, version >= 2700 ? QStringLiteral("Lines") : QString());
    }
}

namespace {

// Stands for a class a later element kind registers.
class TCodeElement : public TZVBase1D {
public:
    // The code is handed in, so one class can answer for several kinds. It reads no fields beyond
    // those of its base, which is why the tests that use it write a bare common record after the
    // kind byte.
    TCodeElement(TZVCustomLab& aOwner, TZVEle aCode) : TZVBase1D(aOwner), fCode(aCode) {}
    TZVEle ElementType() const override { return fCode; }
    TRefPoints GetRefPoints() const override { return {P1, P2}; }

private:
    TZVEle fCode;
};

// Stand-ins for aCodes, found before the library's classes.
TZVElementClasses WithStandIns(std::initializer_list<TZVEle> aCodes) {
    std::vector<TZVElementClass> rows;
    // The factory captures the code by value because it is called long after this loop has ended.
    for (TZVEle code : aCodes)
        rows.push_back({code,
                        QStringLiteral("TCodeElement"),
                        [code](TZVCustomLab& aOwner) { return std::make_unique<TCodeElement>(aOwner, code); },
                        {}});
    const std::vector<TZVElementClass>& library = ZVElementClasses().Rows();
    rows.insert(rows.end(), library.begin(), library.end());
    return TZVElementClasses(std::move(rows));
}

}  // namespace

TEST(ZVLabelFile, Version18RemapsAskTextAndLayoutCodes) {
    const TZVElementClasses classes = WithStandIns({TZVEle::deAskText, TZVEle::deLayout, TZVEle::deQRCodePoly});
    for (int32_t version : {18, 19}) {
        SCOPED_TRACE(version);
        fixture::Writer w = fixture::Document(version);
        w.I32(2);
        // The same two bytes mean different kinds. At version 18, 12 is deAskText and 10 is
        // deQRCodePoly; at 19, 12 is deLayout and 10 is deAskText. Running both versions shows
        // that the remap does not reach past 18.
        w.U8(12).CommonRecord(LineAt(0, 0, 10, 10, "A"));
        w.U8(10).CommonRecord(LineAt(0, 0, 10, 10, "B"));
        TTestLab lab;
        lab.SetElementClasses(classes);
        ASSERT_EQ(FileLoadError(lab, w.Bytes()), QString());
        const bool remapped = version == 18;
        EXPECT_EQ(lab.GetElement(1)->ElementType(), remapped ? TZVEle::deAskText : TZVEle::deLayout);
        EXPECT_EQ(lab.GetElement(2)->ElementType(), remapped ? TZVEle::deQRCodePoly : TZVEle::deAskText);
    }
}

TEST(ZVLabelFile, SaveLoadSaveGivesTheSameBytes) {
    TTestLab lab;
    LoadBytes(lab, SampleFile(2810));
    // Set after the load so that the first save carries values the sample file did not have; a
    // field dropped by either the writer or the reader would then show in the second save.
    lab.PrintInfo().SetContinousPaper(true);
    lab.DetailName = QStringLiteral("Lines");
    const QByteArray first = SavedBytes(lab);
    TTestLab again;
    LoadBytes(again, first);
    EXPECT_EQ(SavedBytes(again), first);
    EXPECT_EQ(again.PrintInfo().FirstLab(), 1);
    EXPECT_EQ(again.PrintInfo().LastLab(), 0);
}

TEST(ZVLabelFile, EmptyDocumentBytes) {
    TTestLab lab;
    // With both names empty, every string in the header is only a zero length of four bytes, so
    // the expected header can be written out in full.
    lab.Measure().SetLabelName({});
    lab.Measure().SetPaperName({});
    const QByteArray bytes = SavedBytes(lab);
    // Integers are stored low byte first: 2810 is 0x0AFA, hence FA 0A 00 00. Only the two ends of
    // the file are compared with fixed bytes; the round trip below covers what lies between.
    const QByteArray header = QByteArray::fromHex(
        "FA0A0000"  // version 2810
        "00000000"  // background picture file
        "00000000"  // dataset name
        "00000000"  // reserved
        "00000000"  // reserved
        "00000000"  // detail name
        "00000000"  // label name
        "00000000"  // paper name
        "00"        // no picture
        "00"        // snap
        "00"        // unMM
        "02");      // daDataSet
    EXPECT_EQ(QString::fromLatin1(bytes.left(header.size()).toHex()), QString::fromLatin1(header.toHex()));
    EXPECT_TRUE(bytes.endsWith(QByteArray(8, '\0')));  // no counters, no elements
    TTestLab again;
    LoadBytes(again, bytes);
    EXPECT_EQ(SavedBytes(again), bytes);
}

TEST(ZVLabelFile, EveryTruncationFails) {
    for (int32_t version : {19, 2810}) {
        const QByteArray bytes = SampleFile(version);
        // Tries each proper prefix, from no bytes up to one byte short; the full size is left out
        // because it loads. The label must be empty after a failure, even when the cut comes after
        // complete elements.
        for (qsizetype size = 0; size < bytes.size(); ++size) {
            TTestLab lab;
            ASSERT_TRUE(IsReadingError(lab, FileLoadError(lab, fixture::Truncated(bytes, size))))
                << version << " " << size;
            ASSERT_EQ(lab.ElementCount(), 0);
        }
    }
}

TEST(ZVLabelFile, FlippedBytesLoadOrFailCleanly) {
    const QByteArray bytes = SampleFile(2810);
    for (qsizetype offset = 0; offset < bytes.size(); ++offset) {
        TTestLab lab;
        const QString error = FileLoadError(lab, fixture::Flipped(bytes, offset));
        // Some altered bytes still make a readable file, for instance a changed letter in a name,
        // so a successful load is accepted. A failure must be a reading error and leave no
        // elements behind.
        if (!error.isEmpty()) {
            ASSERT_TRUE(IsReadingError(lab, error));
            ASSERT_EQ(lab.ElementCount(), 0);
        }
    }
}

TEST(ZVLabelFile, DamagedCountsAndVersionsFail) {
    const QByteArray empty = fixture::Document(2810).I32(0).Bytes();
    // An empty document ends with two 32-bit counts, the counters' and then the elements', so they
    // sit 4 and 8 bytes before the end. A field added after them would move both offsets.
    const qsizetype countAt = empty.size() - 4;
    const qsizetype counterCountAt = countAt - 4;
    // The counts and the name length claim far more than the file holds. Version 2811 is one above
    // the version a save writes, and 0 is below the ones that load.
    const QByteArray cases[] = {
        fixture::WithInt32(empty, countAt, 0x7FFFFFFF),
        fixture::WithInt32(empty, counterCountAt, 0x7FFFFFFF),
        fixture::WithInt32(empty, 0, 2811),
        fixture::WithInt32(empty, 0, 0),
        fixture::WithInt32(empty, 4, 0x7FFFFFFF),       // background file name length
        fixture::Document(2810).I32(1).U8(14).Bytes(),  // a divider has no class of its own
        fixture::Document(2810).I32(1).U8(21).Bytes(),
    };
    for (const QByteArray& bytes : cases) {
        TTestLab lab;
        EXPECT_TRUE(IsReadingError(lab, FileLoadError(lab, bytes)));
    }
}

TEST(ZVLabelFile, TenthsThatOverflowAreDamage) {
    fixture::Writer w = fixture::Document(19);
    // The element record begins after the 4-byte element count, which is written on the next line.
    const qsizetype elementAt = w.Bytes().size() + 4;
    w.I32(1).Line(LineAt(100, 200, 1100, 200, "L"));
    // The leading 1 is the byte of the element's kind; the remaining terms step over the fields
    // stored before this coordinate. A change to the common record of version 19 changes this sum.
    const qsizetype p1yAt = elementAt + 1 + 12 + 4 + 4 + 4;
    TTestLab lab;
    // Tenths times ten must fit 32 bits: 300000000 would become 3000000000, above the limit of
    // 2147483647, while 200000000 becomes 2000000000 and loads. The second load uses the same
    // label, so a failed load must leave it usable.
    EXPECT_TRUE(IsReadingError(lab, FileLoadError(lab, fixture::WithInt32(w.Bytes(), p1yAt, 300000000))));
    EXPECT_EQ(FileLoadError(lab, fixture::WithInt32(w.Bytes(), p1yAt, 200000000)), QString());
    EXPECT_EQ(lab.GetElement(1)->P1.Y, 2000000000);
}

TEST(ZVLabelFile, BitmapIsSkippedByItsOwnLength) {
    fixture::Header header;
    header.Bitmap = true;
    fixture::Writer w = fixture::Document(17, header);
    w.I32(0);
    TTestLab lab;
    EXPECT_EQ(FileLoadError(lab, w.Bytes()), QString());
    // The size field at offset 2 of the bitmap: far beyond the file.
    const qsizetype bitmapAt = 4 + 4 * 4 + (5 + 2 * 5) + (5 + 2 * 2);  // version, 4 empty strings, "Label", "A4"
    EXPECT_TRUE(IsReadingError(lab, FileLoadError(lab, fixture::WithInt32(w.Bytes(), bitmapAt + 2, 0x7FFFFFFF))));
}

TEST(ZVLabelFile, ReadOnlyFileLoadsAndSaveReplacesTheTarget) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.eti"));
    {
        // The inner scope closes the file, which flushes it, before its permissions change and the
        // label reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SampleFile(2810));
    }
    // Without write permission the load succeeds only if it opens the file for reading alone.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TTestLab lab;
    lab.LoadLabel(path, false, true);
    EXPECT_EQ(lab.ElementCount(), 4);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    lab.SaveLabel(path);
    // A single name in the folder shows that the save leaves no working file beside its target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("label.eti")});
    TTestLab again;
    again.LoadLabel(path, false, true);
    EXPECT_EQ(again.ElementCount(), 4);
    // Marked by hand so that the failed save has something to lose: a label that could not be
    // written must stay modified.
    lab.SetModified(true);
    EXPECT_THROW(lab.SaveLabel(dir.filePath(QStringLiteral("missing/label.eti"))), EZvError);
    EXPECT_TRUE(lab.Modified());
    EXPECT_THROW(lab.LoadLabel(dir.filePath(QStringLiteral("none.eti")), false, true), EZvError);
}

TEST(ZVLabelFile, LoadLabelResetsWhatAnOlderFileLacks) {
    fixture::Header header;
    header.DetailName = QStringLiteral("Lines");
    fixture::Print print;
    print.ContinousPaper = true;
    print.PrinterName = QStringLiteral("Zebra");
    fixture::Title title;
    title.FontColor = 0x00FF00;
    // The records are written one by one, in file order, because the title and print settings have
    // to differ from their defaults.
    fixture::Writer newer(2810);
    newer.HeaderRecord(header).MeasureRecord({}).TitleRecord(title).BackRecord({}).SurfaceBlock({});
    newer.FrameRecord({}).U8(0).PrintRecord(print).CountersBlock({}).I32(0);
    TTestLab lab;
    // OnlyBitmap is a setting of the label and not of the file, so it must come through both loads
    // unchanged.
    lab.SetOnlyBitmap(true);
    LoadBytes(lab, newer.Bytes());
    ASSERT_TRUE(lab.PrintInfo().ContinousPaper());
    ASSERT_EQ(lab.DetailName, QStringLiteral("Lines"));
    // Version 19 has no detail name to read. What it lacks must fall back to a new label's values
    // instead of keeping those of the file loaded before.
    LoadBytes(lab, SampleFile(19));
    TTestLab fresh;
    EXPECT_FALSE(lab.PrintInfo().ContinousPaper());
    EXPECT_EQ(lab.PrintInfo().PrinterName, fresh.PrintInfo().PrinterName);
    EXPECT_EQ(lab.DetailName, QString());
    EXPECT_EQ(lab.Title().FontColor, fresh.Title().FontColor);
    EXPECT_TRUE(lab.OnlyBitmap());
}

TEST(ZVLabelFile, LoadResetsThePageSetupInPlace) {
    TTestLab lab;
    // What a designer holds across a load.
    TZVMeasure& measure = lab.Measure();
    TZVFrame& frame = lab.Frame();
    TZVTitle& title = lab.Title();
    TZVBackSurf& back = lab.BackSurf();
    TZVPrintInfo& print = lab.PrintInfo();
    title.Print = true;
    print.SetContinousPaper(true);
    LoadBytes(lab, SampleFile(19));
    // Addresses are compared, not values: a load that built new objects would leave these
    // references dangling in whoever holds them.
    EXPECT_EQ(&lab.Measure(), &measure);
    EXPECT_EQ(&lab.Frame(), &frame);
    EXPECT_EQ(&lab.Title(), &title);
    EXPECT_EQ(&lab.BackSurf(), &back);
    EXPECT_EQ(&lab.PrintInfo(), &print);
    EXPECT_FALSE(title.Print);
    EXPECT_FALSE(print.ContinousPaper());
}

TEST(ZVLabelFile, BoundLabelLoadsForMigrationWithoutDatasets) {
    fixture::Writer w = fixture::LinkedDocument(QStringLiteral("Orders"));
    w.I32(3);
    w.Rank(LineAt(0, 0, 10, 10, "R1"), fixture::BoundData("FIRST_BAD"), 1, 0);
    w.Rank(LineAt(0, 0, 10, 10, "R2"), fixture::BoundData("LAST_BAD"), 1, 0);
    w.Rank(LineAt(0, 0, 10, 10, "R3"), fixture::BoundData("PRICE"), 1, 0);

    // This label has no dataset to check the fields against, so the two bad names load and the
    // binding is kept.
    TTestLab alone;
    ASSERT_EQ(FileLoadError(alone, w.Bytes()), QString());
    EXPECT_TRUE(alone.LinkData());
    EXPECT_EQ(static_cast<TZVRank*>(alone.GetElement(3))->FieldName(), QStringLiteral("PRICE"));

    TOrdersForm form;
    TTestLab& lab = form.Lab;
    // LoadFromStream accepts the unknown fields even with the form's dataset at hand and leaves
    // them to ValidateData; LoadLabStream, used further down, refuses the same bytes.
    lab.LoadFromStream(w.Bytes(), false, true);
    try {
        lab.ValidateData(true, true);
        FAIL() << "no error";
    } catch (const EZvError& e) {
        // Two fields are missing, and the message names the second. The check goes on past the
        // first bad field and reports the last one it met.
        EXPECT_EQ(e.Message(), QStringLiteral("INVALID FIELD NAME :LAST_BAD"));
    }
    // The whole file fails on the missing field, and the label keeps what it held.
    EXPECT_EQ(FileLoadError(lab, w.Bytes()), QStringLiteral("ERROR READING FILE"));
    // The exception carries only the general message; the field at fault has to be asked for here.
    EXPECT_EQ(lab.LoadFailureReason(), QStringLiteral("INVALID FIELD NAME :LAST_BAD"));
    EXPECT_EQ(lab.ElementCount(), 3);
}

TEST(ZVLabelFile, OnReadDataFiresAfterThePaperName) {
    TTestLab lab;
    QString paper;
    // The handler copies the name at the moment it is called, so the test sees what had been read
    // by then and not what the label holds at the end.
    lab.OnReadData = [&paper](TZVCustomLab& aSender) { paper = aSender.Measure().PaperName(); };
    LoadBytes(lab, SampleFile(2810));
    EXPECT_EQ(paper, QStringLiteral("A4"));
}

TEST(ZVLabelFile, StreamIsReadFromItsStart) {
    QBuffer buffer;
    buffer.setData(SampleFile(2810));
    buffer.open(QIODevice::ReadOnly);
    // The position is moved into the middle of the file on purpose: the load has to go back to the
    // start itself, or it would take byte 40 for the version.
    buffer.seek(40);
    TTestLab lab;
    lab.LoadLabStream(buffer, false, false);
    EXPECT_EQ(lab.ElementCount(), 4);
    EXPECT_EQ(lab.CurDrawType, TZVDrawType::tdLab);
}
