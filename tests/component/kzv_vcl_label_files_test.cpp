/*
 * Saves labels in binary and JSON form, loads them back, and pastes, deletes and undoes items,
 * judging the outcome mostly by comparing bytes instead of single fields. Fill builds the standard
 * label, Content turns a whole label into its binary form, and RecordOf does the same for one
 * part. Item records stand last in the binary form, so some tests find the last item's type code
 * at the file size less the size of that item's record. Items are numbered from 1, and many tests
 * rely on Fill's order: point, text, paragraph, table. Files go into a QTemporaryDir, which
 * deletes its folder when it leaves scope.
 */
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_point.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_base_text.h"
#include "items/kzv_libsymbol.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A label with an item of every kind the component makes, one bound to data.
void Fill(TKZorvek& aLabel, TKZVUnits aUnits, TKZVEditorMode aMode) {
    aLabel.SetEditorMode(aMode);
    aLabel.SetUnits(aUnits);
    aLabel.AddLayer().SetName(QStringLiteral("Texts"));
    // The counter is created before the text below is bound to it as "@Serial".
    TKZVCounter::Create(aLabel).Name = QStringLiteral("Serial");
    aLabel.NewItem<TKZVPoint>(false)->SetBase(1, 3000, 4000);
    auto& text = *aLabel.NewItem<TKZVText>(false);
    text.SetBase(1, 10000, 12000);
    // The euro sign lies outside ASCII and Latin-1, so a form that narrowed its strings would not
    // give the same text back.
    text.SetText(QStringLiteral("Price € 12"));
    text.SetData(TKZVFillType::ftCounter, QStringLiteral("@Serial"), QString());
    auto& para = *aLabel.NewItem<TKZVParagraph>(false);
    para.SetBase(1, 10000, 20000);
    para.SetBase(2, 50000, 40000);
    // The line break inside the text must survive both forms; in JSON it has to be escaped.
    para.SetText(QStringLiteral("Two lines\r\nof text"));
    auto& table = *aLabel.NewItem<TKZVTable>(false);
    table.SetBase(1, 5000, 45000);
    table.SetBase(2, 80000, 70000);
    table.AddColumn(QStringLiteral("Item"), QStringLiteral("name"));
    table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty"));
    // Bounds and sizes are worked out here, before a test takes its first bytes, so that a label
    // is compared in a settled state. The index runs from 1 up to and including ItemsCount.
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        aLabel.GetItem(i)->CalcBounds();
        aLabel.GetItem(i)->CalcSize(0);
    }
}

// A file that cannot be opened gives empty bytes, the same result as an empty file, so a
// comparison with known contents also shows that the file exists.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// It returns void because ASSERT_TRUE needs that. A failed open ends only this helper, while the
// calling test runs on with the failure recorded. The file is flushed and closed when the QFile
// goes out of scope.
void WriteFile(const QString& aPath, const QByteArray& aData) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aData);
}

// What a label holds, as its binary file says.
QByteArray Content(TKZorvek& aLabel) {
    // The mark is read before SaveBinary and set again afterwards, so that a look at the contents
    // does not cost a modified label its mark.
    const bool modified = aLabel.Modified();
    const QByteArray data = aLabel.SaveBinary();
    if (modified) aLabel.SetModified();
    return data;
}

// Works for any part with a const WriteData that takes a TBinaryWriter: items, layers, the
// settings blocks of the header. The bytes serve as an expected value, and their count serves to
// find where a record begins in a file.
template <typename Part>
QByteArray RecordOf(const Part& aPart) {
    TBinaryWriter writer;
    aPart.WriteData(writer);
    return writer.Data();
}

// Uses the same writer as the label, so the expected bytes follow its byte order.
QByteArray Int32(int32_t aValue) {
    TBinaryWriter writer;
    writer.WriteInt32(aValue);
    return writer.Data();
}

}  // namespace

// Each label is saved in both forms, each file is loaded into a label of its own, and both of
// those are saved in both forms again. That also crosses the forms: the binary file written from
// the JSON copy must equal the first binary file, so JSON may lose nothing that the binary form
// holds for this label.
TEST(LabelFiles, EachFormSavesLoadsAndSavesAgainTheSame) {
    struct Case {
        TKZVUnits units;
        TKZVEditorMode mode;
    };
    for (const Case c :
         {Case{TKZVUnits::unMM, TKZVEditorMode::emLabelling}, Case{TKZVUnits::unINCH, TKZVEditorMode::emDrawing}}) {
        SCOPED_TRACE(static_cast<int>(c.units));
        QTemporaryDir dir;
        TKZorvek label;
        Fill(label, c.units, c.mode);
        const QString eti = dir.filePath(QStringLiteral("label.eti"));
        const QString json = dir.filePath(QStringLiteral("label.json"));
        label.SaveToFile(eti, TKZVExt::lfBin);
        label.SaveToFile(json, TKZVExt::lfJSON);
        // The JSON file starts without a UTF-8 byte order mark and is indented by two spaces.
        EXPECT_FALSE(ReadFile(json).startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(ReadFile(json).contains("\n  \"Version\": 3000"));

        TKZorvek fromBinary;
        fromBinary.LoadFromFile(eti);
        TKZorvek fromJson;
        fromJson.LoadFromFile(json);
        // A wrong count stops the test here, before GetItem(2) is used.
        ASSERT_EQ(fromBinary.ItemsCount(), 4);
        ASSERT_EQ(fromJson.ItemsCount(), 4);
        EXPECT_EQ(fromBinary.GetItem(2)->ItemType(), TKZVItemType::itText);
        for (TKZorvek* read : {&fromBinary, &fromJson}) {
            // Both readers use the same two names, so the second round also saves over existing
            // files.
            const QString again = dir.filePath(QStringLiteral("again"));
            read->SaveToFile(again + ".eti", TKZVExt::lfBin);
            read->SaveToFile(again + ".json", TKZVExt::lfJSON);
            EXPECT_EQ(ReadFile(again + ".eti"), ReadFile(eti));
            EXPECT_EQ(ReadFile(again + ".json"), ReadFile(json));
        }
    }
}

TEST(LabelFiles, TheEmptyLabelIsHeaderBodyAndTwoZeroCounts) {
    TKZorvek label;
    // The expected bytes are put together in file order: the version 3000, the two header values,
    // the header parts, one layer, and then four zero counts. A new field or section in the binary
    // form has to be added here at its place.
    const QByteArray expected = Int32(3000) +
                                QByteArray::fromHex(
                                    "0000"
                                    "0000")  // version, labelling, mm
                                + RecordOf(label.Measure()) + RecordOf(label.BackSurf()) + RecordOf(label.Settings()) +
                                RecordOf(label.PrintInfo()) + RecordOf(*label.Data())  // header; no printer record
                                + Int32(1) + RecordOf(*label.GetLayer(1))              // the base layer
                                + Int32(0)                                             // dimension styles
                                + Int32(0)                                             // counters
                                + Int32(0) + Int32(0);                                 // symbols, items
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    // Four bytes stand before the label, so saving must begin at the stream's current position and
    // not at its start. The check skips them with mid(4), and loading starts from seek(4).
    stream.write("lead");
    label.SaveToStream(stream);
    // Hex strings make a mismatch readable in the test output.
    EXPECT_EQ(stream.data().mid(4).toHex().toStdString(), expected.toHex().toStdString());

    TKZorvek read;
    // The reader is filled first, so loading the empty label has to remove the items, the extra
    // layer and the counter. If one of them stayed, Content would differ from the expected bytes.
    Fill(read, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    stream.seek(4);
    read.LoadFromStream(stream);
    EXPECT_EQ(read.ItemsCount(), 0);
    EXPECT_EQ(Content(read), expected);
}

TEST(LabelFiles, TheFormFollowsTheExtensionInEitherCase) {
    QTemporaryDir dir;
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    // One label's contents go into four files. The first two must load, and the JSON one must give
    // the same binary contents as the other.
    const QByteArray binary = label.SaveBinary();
    WriteFile(dir.filePath(QStringLiteral("a.ETI")), binary);
    WriteFile(dir.filePath(QStringLiteral("a.Json")), label.JsonText(false));
    WriteFile(dir.filePath(QStringLiteral("a.txt")), binary);
    WriteFile(dir.filePath(QStringLiteral("a")), binary);
    for (const char* name : {"a.ETI", "a.Json"}) {
        TKZorvek read;
        read.LoadFromFile(dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(Content(read), binary) << name;
    }
    // The first two hold good binary data and fail only because of their extension; the third has
    // a known extension but does not exist. The error type is the same for the three.
    for (const char* name : {"a.txt", "a", "missing.eti"}) {
        TKZorvek read;
        EXPECT_THROW(read.LoadFromFile(dir.filePath(QString::fromLatin1(name))), EInOutError) << name;
    }
}

TEST(LabelFiles, AReadOnlyFileLoads) {
    QTemporaryDir dir;
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    const QString path = dir.filePath(QStringLiteral("locked.eti"));
    label.SaveToFile(path, TKZVExt::lfBin);
    // Only the owner's read permission is left, so a load that also asked for write access would
    // be refused for an ordinary user.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    TKZorvek read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.ItemsCount(), 4);
}

// Every prefix of a file and a few damaged bytes: an error, and the label as it
// was, still recording undo.
TEST(LabelFiles, ADamagedFileIsAnErrorAndLeavesTheLabelAsItWas) {
    TKZorvek source;
    Fill(source, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    const QByteArray file = source.SaveBinary();

    TKZorvek label;
    // Inches here and millimetres in the source make the headers differ, so a header value taken
    // over from a damaged file would show in Content.
    Fill(label, TKZVUnits::unINCH, TKZVEditorMode::emLabelling);
    label.GetItem(2)->SetColor(0xFF00FF00);
    const QByteArray before = Content(label);
    const int32_t undo = label.UndoCount();
    std::vector<QByteArray> damaged;
    // The lengths run from 0, an empty stream, to one byte short of the whole; the whole file is
    // left out because it would load.
    for (qsizetype n = 0; n < file.size(); ++n) damaged.push_back(file.left(n));
    // A huge string length inside the header, an unknown item code.
    for (const qsizetype at : {qsizetype(8), file.size() - RecordOf(*source.GetItem(4)).size()}) {
        QByteArray bad = file;
        bad[at] = char(0x7F);
        damaged.push_back(bad);
    }
    for (const QByteArray& data : damaged) {
        QBuffer stream;
        stream.setData(data);
        stream.open(QIODevice::ReadOnly);
        EXPECT_THROW(label.LoadFromStream(stream), Exception) << data.size();
        // One label takes the whole series of failed loads, so the first change to it ends the
        // test; later rounds would start from a spoilt label. The size printed tells which prefix
        // failed.
        ASSERT_EQ(Content(label), before) << data.size();
        // The reading state has to be ended on the error path too.
        ASSERT_FALSE(label.IsReading());
    }
    // The failed loads may add no undo steps, and the colour change after them must add exactly
    // one, which shows that undo recording was not left switched off.
    EXPECT_EQ(label.UndoCount(), undo);
    label.GetItem(3)->SetColor(0xFF0000FF);
    EXPECT_EQ(label.UndoCount(), undo + 1);
}

namespace {

// A text whose record cannot be written: it fails half-way.
class TUnwritableText : public TKZVText {
public:
    using TKZVText::TKZVText;
    // The base class writes its record first, so output is already under way when the exception
    // comes. Throwing at once would not test a save that breaks off in the middle.
    void WriteData(TBinaryWriter& bW) const override {
        TKZVText::WriteData(bW);
        throw Exception(QStringLiteral("device full"));
    }
    void WriteJson(TJsonWriter& aWriter) const override {
        TKZVText::WriteJson(aWriter);
        throw Exception(QStringLiteral("device full"));
    }
};

}  // namespace

TEST(LabelFiles, AFailedSaveLeavesTheOldFileAndTheLabelModified) {
    struct Case {
        const char* what;
        // The target is a function because the folder is created anew in each round, after the
        // table of cases has been built.
        std::function<QString(const QTemporaryDir&)> target;
        bool unwritable;
    };
    const Case cases[] = {
        {"a folder at the target", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("folder.eti")); },
         false},
        {"a missing folder", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("none/a.eti")); }, false},
        {"an item that fails", [](const QTemporaryDir& d) { return d.filePath(QStringLiteral("old.eti")); }, true},
    };
    for (const Case& c : cases) {
        // The targets end in .eti for both forms: when saving, the form is given by the argument.
        for (const TKZVExt form : {TKZVExt::lfBin, TKZVExt::lfJSON}) {
            SCOPED_TRACE(c.what);
            QTemporaryDir dir;
            QDir(dir.path()).mkdir(QStringLiteral("folder.eti"));
            WriteFile(dir.filePath(QStringLiteral("old.eti")), "old contents");
            // The folder is listed before the save and compared afterwards, so a failed save may
            // leave no temporary file and may not create the missing folder.
            const QStringList files = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            TKZorvek label;
            Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
            // The item goes in last, so the records of the four good items come before the one
            // that fails.
            if (c.unwritable) label.NewItem<TUnwritableText>(false);
            // The mark is set by hand so that the check below can tell whether the failed save
            // cleared it.
            label.SetModified();
            EXPECT_THROW(label.SaveToFile(c.target(dir), form), Exception);
            EXPECT_TRUE(label.Modified());
            EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("old.eti"))), "old contents");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
        }
    }
}

TEST(LabelFiles, ASaveReplacesTheTargetAndClearsModified) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    WriteFile(path, "old contents");
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    label.SaveToFile(path, TKZVExt::lfJSON);
    EXPECT_FALSE(label.Modified());
    // The file equals the JSON text exactly, so nothing of the old contents is left behind it.
    EXPECT_EQ(ReadFile(path), label.JsonText(false));
}

// A deleted symbol item, a save and the undo of the deletion: the item comes
// back with its library symbol, and the next file holds both. A save leaves
// the symbols, the undo history and Modified as they were.
TEST(LabelFiles, ASaveLeavesTheSymbolsAndTheUndoOfTheLabelAsTheyWere) {
    for (const TKZVExt form : {TKZVExt::lfBin, TKZVExt::lfJSON}) {
        SCOPED_TRACE(static_cast<int>(form));
        QTemporaryDir dir;
        const QString path = dir.filePath(form == TKZVExt::lfBin ? "a.eti" : "a.json");
        TKZorvek label;
        auto box =
            TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0);
        box->Rectangle(0, 0, 10, 10);
        // The label takes over ownership of the symbol; box is empty after the move.
        label.AddSymbol(std::move(box), false);
        label.AddBaseSymbol(20000, 20000);
        // After the deletion no item uses the symbol, but the undo step still needs it. If a save
        // dropped unused symbols from the label itself, the undo would have no symbol to link the
        // item to.
        label.DeleteItem(label.GetItem(1), true);
        const int32_t undo = label.UndoCount();
        label.SaveToFile(path, form);
        EXPECT_EQ(label.SymbolCount(), 1);
        EXPECT_EQ(label.UndoCount(), undo);
        // The save to a file has cleared the mark, so it is set again before the stream is tried.
        label.SetModified();
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        label.SaveToStream(stream);
        EXPECT_TRUE(label.Modified()) << "a stream is no file of the label";
        label.Undo();
        ASSERT_EQ(label.ItemsCount(), 1);
        // Compares pointers: the restored item must refer to the symbol object the label owns, not
        // to an equal one.
        EXPECT_EQ(static_cast<TKZVBaseSymbol&>(*label.GetItem(1)).Symbol(), label.GetSymbol(1));
        label.SaveToFile(path, form);
        TKZorvek read;
        read.LoadFromFile(path);
        ASSERT_EQ(read.SymbolCount(), 1);
        // The same link has to be made anew in the loaded label, between its own item and its own
        // symbol.
        EXPECT_EQ(static_cast<TKZVBaseSymbol&>(*read.GetItem(1)).Symbol(), read.GetSymbol(1));
    }
}

// A binary file holds only the library symbols that symbol items use.
TEST(LabelFiles, AnUnusedSymbolStaysInTheLabelButNotInItsBinaryFile) {
    TKZorvek label;
    label.AddSymbol(
        TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0),
        false);
    // The empty count in the loaded label shows what the file left out, while the checks on the
    // first label show that saving took nothing from its library.
    TKZorvek read;
    read.LoadBinary(label.SaveBinary());
    EXPECT_EQ(read.SymbolCount(), 0);
    EXPECT_EQ(label.SymbolCount(), 1);
    EXPECT_NE(label.CurrentLibSym(), nullptr);
}

TEST(LabelFiles, AnUnknownFormRaisesAndWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.eti"));
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    label.SetModified();
    // The cast gives a value that is neither of the two forms. The error must come without leaving
    // a file, which the empty folder below confirms.
    EXPECT_THROW(label.SaveToFile(path, static_cast<TKZVExt>(2)), EArgumentOutOfRangeException);
    EXPECT_TRUE(label.Modified());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(LabelPaste, AnEmptyClipboardChangesNothingNotEvenTheSelection) {
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    // One item is selected beforehand, so a paste that cleared the selection before looking at the
    // clipboard would be noticed.
    label.AddToSelection(label.GetItem(2));
    label.PasteSelection();
    EXPECT_EQ(label.ItemsCount(), 4);
    ASSERT_EQ(label.SelectionCount(), 1);
    EXPECT_EQ(label.GetSelection(1), label.GetItem(2));
}

TEST(LabelPaste, PastedItemsAreRendererCopiesWithIDsOfTheirOwn) {
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    for (int32_t i = 1; i <= 4; ++i) label.AddToSelection(label.GetItem(i));
    label.CopySelection();
    label.PasteSelection();
    ASSERT_EQ(label.ItemsCount(), 8);
    for (int32_t i = 1; i <= 4; ++i) {
        const TKZVBaseItem& original = *label.GetItem(i);
        // Copies are appended in the order of their originals: item 1 is copied to item 5, item 4
        // to item 8.
        TKZVBaseItem& copy = *label.GetItem(i + 4);
        // typeid on a reference gives the dynamic type, so a copy made as the base class of its
        // original would fail here.
        EXPECT_EQ(typeid(copy), typeid(original));
        EXPECT_NE(copy.InID(), original.InID());
    }
    EXPECT_EQ(label.SelectionCount(), 4);
}

namespace {

// A label whose internal clipboard holds what a test puts there.
class TClipboardLabel : public TKZorvek {
public:
    // Replaces the clipboard bytes directly, which lets a test paste a stream that CopySelection
    // would not have made.
    void SetMemCopy(const QByteArray& aStream) { fMemCopy = aStream; }
};

}  // namespace

// The pasted barcode is measured as it is read: its bar width factor is already in range.
TEST(LabelPaste, ABarcodeWithAHugeBarWidthFactorPastesWithTheLargestOne) {
    TClipboardLabel label;
    auto& code = static_cast<TKZVBaseBarcode&>(*label.AddBaseBarcode(0, 0, "CODE39", TKZVBarType::btCODE39));
    code.SetBarWidthFactor(2.5f);
    label.AddToSelection(&code);
    label.CopySelection();
    TBinaryWriter factor, huge;
    factor.WriteSingle(2.5f);
    huge.WriteSingle(1e30f);
    QByteArray stream = label.MemCopy();
    // The factor is found by its bytes, so they must occur exactly once; otherwise the replacement
    // could change some other value. Both numbers are written as singles, so the length of the
    // stream stays the same.
    ASSERT_EQ(stream.count(factor.Data()), 1);
    label.SetMemCopy(stream.replace(factor.Data(), huge.Data()));
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 2);
    // The factor copied was 2.5, so 3.0 can only come from limiting the 1e30 that was read.
    EXPECT_EQ(static_cast<TKZVBaseBarcode&>(*label.GetItem(2)).BarWidthFactor(), 3.0f);
}

TEST(LabelPaste, UndoOfADeletionRestoresTheItemWithItsInternalID) {
    TKZorvek label;
    Fill(label, TKZVUnits::unMM, TKZVEditorMode::emLabelling);
    TKZVBaseItem* text = label.GetItem(2);
    // The ID and the record are taken before the deletion, and the old pointer is not used after
    // it. The restored item is looked up by its ID, wherever it stands in the list.
    const int32_t id = text->InID();
    const QByteArray record = RecordOf(*text);
    label.DeleteItem(text, true);
    ASSERT_EQ(label.ItemsCount(), 3);
    label.Undo();
    ASSERT_EQ(label.ItemsCount(), 4);
    TKZVBaseItem* restored = label.SearchItem(id, false);
    // The cast gives null both for an item that was not found and for one of another kind.
    ASSERT_NE(dynamic_cast<TKZVText*>(restored), nullptr);
    EXPECT_EQ(RecordOf(*restored), record);
}

// Only the low seven bits of a record's type code count: 130 is a line.
TEST(LabelFiles, ATypeCodeCountsByItsLowSevenBits) {
    TKZorvek label;
    label.AddBaseLine(1000, 2000, 30000, 2000);
    QByteArray file = label.SaveBinary();
    // The line is the only item, so its record ends the file and the type code is that record's
    // first byte.
    const qsizetype code = file.size() - RecordOf(*label.GetItem(1)).size();
    ASSERT_EQ(file[code], char(2));
    // 130 is 128 + 2: the low seven bits still give 2, the code the file held before.
    file[code] = char(130);
    TKZorvek read;
    read.LoadBinary(file);
    ASSERT_EQ(read.ItemsCount(), 1);
    EXPECT_EQ(read.GetItem(1)->ItemType(), TKZVItemType::itLine);
    // The record written from the loaded item has the plain code 2 again; the eighth bit is not
    // carried along.
    EXPECT_EQ(RecordOf(*read.GetItem(1)), RecordOf(*label.GetItem(1)));
}

namespace {

// A factor or scale of one item kind: the item added, its setter and getter.
struct TFactorCase {
    const char* What;
    // A plain function pointer is enough, since the lambdas that add items capture nothing. Set
    // and Get have to hold a member pointer, hence std::function.
    TKZVBaseItem* (*Add)(TKZorvek&);
    std::function<void(TKZVBaseItem&, float)> Set;
    std::function<float(TKZVBaseItem&)> Get;
    float Value;
};

// Item is named by the caller; the two member pointer types are deduced. The casts are to
// references, so an item of the wrong kind raises std::bad_cast instead of being misread.
template <typename Item, typename Set, typename Get>
TFactorCase FactorOf(const char* aWhat, TKZVBaseItem* (*aAdd)(TKZorvek&), Set aSet, Get aGet, float aValue) {
    return {aWhat, aAdd, [aSet](TKZVBaseItem& i, float v) { (dynamic_cast<Item&>(i).*aSet)(v); },
            [aGet](TKZVBaseItem& i) { return (dynamic_cast<Item&>(i).*aGet)(); }, aValue};
}

}  // namespace

// Values with three decimals, set as a user sets them: the binary file keeps
// them as set, reads them back as stored and saves the same bytes again; the
// JSON form keeps its two decimals.
TEST(LabelFiles, ABinaryFileReadsFactorsAndScalesAsStored) {
    // The values are multiples of 1/8, which a float holds exactly, so they can be compared with
    // ==. Rounding to two decimals would change each of them: 0.875 would become 0.88 or 0.87.
    const TFactorCase cases[] = {
        FactorOf<TKZVBaseText>(
            "text width scale", [](TKZorvek& l) { return l.AddBaseText(10000, 10000); }, &TKZVBaseText::SetScaleX,
            &TKZVBaseText::ScaleX, 0.875f),
        FactorOf<TKZVBaseBarcode>(
            "Code 39 wide bars",
            [](TKZorvek& l) { return l.AddBaseBarcode(10000, 20000, "A1", TKZVBarType::btCODE39); },
            &TKZVBaseBarcode::SetBarWidthFactor, &TKZVBaseBarcode::BarWidthFactor, 2.125f),
        FactorOf<TKZVBasePara>(
            "paragraph interline", [](TKZorvek& l) { return l.AddBaseParagraph(10000, 30000, 40000, 20000); },
            &TKZVBasePara::SetInterline, &TKZVBasePara::Interline, 1.125f),
        FactorOf<TKZVBasePoly>(
            "poly text wide bars", [](TKZorvek& l) { return l.AddBasePolyText(10000, 50000); },
            &TKZVBasePoly::SetBarWidthFactor, &TKZVBasePoly::BarWidthFactor, 2.375f),
        FactorOf<TKZVBasePDF417>(
            "PDF417 ratio", [](TKZorvek& l) { return l.AddBasePDF417(50000, 10000, "A1"); }, &TKZVBasePDF417::SetRatio,
            &TKZVBasePDF417::Ratio, 1.375f),
    };
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.eti"));
    const QString second = dir.filePath(QStringLiteral("second.eti"));
    TKZorvek label;
    for (const TFactorCase& c : cases) {
        TKZVBaseItem& item = *c.Add(label);
        c.Set(item, c.Value);
        // Checks that the setter took the value unchanged; if it had limited or rounded it, the
        // comparison after loading would say nothing about the file.
        ASSERT_EQ(c.Get(item), c.Value) << c.What;
    }
    label.SaveToFile(first, TKZVExt::lfBin);
    TKZorvek read;
    read.LoadFromFile(first);
    ASSERT_EQ(read.ItemsCount(), int32_t(std::size(cases)));
    for (int32_t i = 1; i <= read.ItemsCount(); ++i) {
        // Items were added in the order of the cases, so item 1 belongs to cases[0].
        const TFactorCase& c = cases[i - 1];
        EXPECT_EQ(c.Get(*read.GetItem(i)), c.Value) << c.What;
    }
    read.SaveToFile(second, TKZVExt::lfBin);
    EXPECT_EQ(ReadFile(second).toHex().toStdString(), ReadFile(first).toHex().toStdString());
    // The JSON text of the loaded label must show the text's scale with its three decimals.
    EXPECT_TRUE(read.GetJsonString(false).contains(QStringLiteral("\"ScaleX\": 0.875")));
}
