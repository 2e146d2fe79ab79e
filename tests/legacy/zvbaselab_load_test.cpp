#include "legacy/zvbaselab_printinfo.h"
#include "legacy/zvrect.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteBytesTo(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

// The message of a load of aPath, empty when it succeeds.
QString LabelLoadError(TZVCustomLab& aLab, const QString& aPath) {
    try {
        aLab.LoadLabel(aPath, false, false);
    } catch (const EZvError& e) {
        return e.Message();
    }
    return {};
}

fixture::Header HeaderOf(int32_t aVersion) {
    fixture::Header header;
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    return header;
}

// A file of aVersion whose one box record is cut short.
QByteArray CutBoxFile(int32_t aVersion) {
    fixture::Writer w = fixture::Document(aVersion, HeaderOf(aVersion));
    w.I32(1).Rect(fixture::Points(100, 100, 900, 900), 0, false, 0);
    return fixture::Truncated(w.Bytes(), w.Bytes().size() - 3);
}

// A linked file whose rating is bound to a field the dataset "Orders" lacks.
QByteArray UnknownFieldFile() {
    fixture::Writer w = fixture::LinkedDocument(QStringLiteral("Orders"));
    w.I32(1).Rank(fixture::Points(100, 100, 900, 500), fixture::BoundData("MISSING"), 1, 0);
    return w.Bytes();
}

}  // namespace

// A host that keeps the old file name after a failed load saves the label it had.
TEST(ZVLabelLoad, AFailedLoadLeavesTheLabelAsItWasAndSaysWhy) {
    QTemporaryDir folder;
    TOrdersForm form;
    TTestLab& lab = form.Lab;
    TFakeEditor editor;
    lab.SetEditor(&editor);
    lab.Measure().SetLabelSizeMM(80, 40);
    lab.Measure().SetPaperName(QStringLiteral("Mine"));
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("N");
    lab.AddCounter(std::move(counter));
    TZVRect& box = AddEditedBox(lab);
    ASSERT_EQ(lab.UndoCount(), 1);
    const QByteArray before = LabelFileBytes(lab);

    WriteBytesTo(folder.filePath("broken.png"), "no picture");
    fixture::Header pictured;
    pictured.FileImage = folder.filePath("broken.png");
    struct Case {
        QString name;
        QByteArray bytes;  // none: no such file
        QString reason;    // a part of the message
    };
    std::vector<Case> cases = {
        {"missing.eti", {}, "missing.eti"},
        {"divider.eti", fixture::Document(2810).I32(1).U8(14).Bytes() + QByteArray(64, '\0'), "element code 14"},
        {"picture.eti", fixture::Document(2810, pictured).I32(0).Bytes(), "INVALID IMAGE"},
        {"field.eti", UnknownFieldFile(), "INVALID FIELD NAME :MISSING"},
    };
    for (int32_t version : fixture::Versions)
        cases.push_back({QStringLiteral("cut%1.eti").arg(version), CutBoxFile(version), "offset"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = folder.filePath(c.name);
        if (!c.bytes.isEmpty()) WriteBytesTo(path, c.bytes);
        EXPECT_EQ(LabelLoadError(lab, path), QStringLiteral("ERROR READING FILE"));
        EXPECT_TRUE(lab.LoadFailureReason().contains(c.reason)) << lab.LoadFailureReason().toStdString();
        EXPECT_EQ(LabelFileBytes(lab), before);
        EXPECT_EQ(lab.Measure().PaperName(), QStringLiteral("Mine"));
        EXPECT_EQ(lab.CounterCount(), 1);
        EXPECT_EQ(lab.UndoCount(), 1);
        EXPECT_TRUE(lab.Modified());
        EXPECT_EQ(lab.FileVersion(), 2810);
        EXPECT_EQ(lab.DataSet(), nullptr);
        EXPECT_EQ(editor.Selection, std::vector<TZVElement*>{&box});
    }
    const QString kept = folder.filePath("kept.eti");
    lab.SaveLabel(kept);
    TTestLab reread;
    ASSERT_EQ(LabelLoadError(reread, kept), QString());
    EXPECT_EQ(reread.Measure().PaperName(), QStringLiteral("Mine"));
    EXPECT_EQ(reread.ElementCount(), 1);
    ASSERT_EQ(lab.GetElement(1), &box);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(box.BackColor(), TColor(0xFFFFFF));
    // A load that succeeds leaves no reason behind.
    ASSERT_EQ(LabelLoadError(lab, kept), QString());
    EXPECT_EQ(lab.LoadFailureReason(), QString());
}

// Layouts place their members again as a label opens in a designer: no step to undo.
TEST(ZVLabelLoad, AnOpenedLabelHasNoUndoStepsAndIsMarkedOnlyWhereItPlacesAnElementAgain) {
    fixture::Layout layout;
    layout.Record = fixture::Points(500, 500, 5500, 3000);
    fixture::Common member = fixture::Points(1000, 1000, 2000, 1500);
    member.EleAlign = uint8_t(TZVEleAlign::eaCenterCenter);
    QTemporaryDir folder;
    const QString path = folder.filePath("layout.eti");
    for (int32_t version : fixture::Versions) {
        SCOPED_TRACE(version);
        fixture::Writer w = fixture::Document(version, HeaderOf(version));
        // Version 18 files read code 12 as a question: they hold no layout.
        const bool laidOut = version != 18;
        w.I32(laidOut ? 2 : 1).Rect(member, 0, false, 0);
        if (laidOut) fixture::ElementRecord(w, layout);
        WriteBytesTo(path, w.Bytes());
        TTestLab lab;
        TFakeEditor editor;
        lab.SetEditor(&editor);
        ASSERT_EQ(LabelLoadError(lab, path), QString());
        ASSERT_EQ(lab.ElementCount(), laidOut ? 2 : 1);
        // From version 20 the box keeps its alignment, which places it again.
        EXPECT_EQ(lab.GetElement(1)->EleAlign(), version >= 20 ? TZVEleAlign::eaCenterCenter : TZVEleAlign::eaNone);
        EXPECT_EQ(lab.UndoCount(), 0);
        // Placed again, the box stands where the file does not have it.
        const bool placed = version >= 20;
        EXPECT_EQ(lab.Modified(), placed);
        const QByteArray opened = LabelFileBytes(lab);
        lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(LabelFileBytes(lab), opened);
        EXPECT_EQ(lab.Modified(), placed);
    }
}

// The first row and column are the run's: a read takes them from the file, an
// open starts them at 1 and marks nothing, and the file keeps what its read found.
TEST(ZVLabelLoad, AnOpenStartsAtTheFirstRowAndColumnAndKeepsTheFilesOwnUnmarked) {
    fixture::Print print;
    print.FirstRow = 3;
    print.FirstCol = 2;
    fixture::Writer w(2810);
    w.HeaderRecord(HeaderOf(2810)).MeasureRecord({}).TitleRecord({}).BackRecord({}).SurfaceBlock({}).FrameRecord({});
    w.U8(0).PrintRecord(print).CountersBlock({}).I32(0);
    TTestLab read;
    read.LoadFromStream(w.Bytes(), false, false);
    ASSERT_EQ(read.PrintInfo().FirstRow(), 3);
    ASSERT_EQ(read.PrintInfo().FirstCol(), 2);
    const QByteArray saved = LabelFileBytes(read);

    QTemporaryDir folder;
    const QString path = folder.filePath("first.eti");
    WriteBytesTo(path, saved);
    TTestLab opened;
    ASSERT_EQ(LabelLoadError(opened, path), QString());
    EXPECT_EQ(opened.PrintInfo().FirstRow(), 1);
    EXPECT_EQ(opened.PrintInfo().FirstCol(), 1);
    EXPECT_FALSE(opened.Modified()) << "a close would ask to save an unchanged label";
    EXPECT_EQ(LabelFileBytes(opened), saved);

    TTestLab again;
    again.LoadFromStream(LabelFileBytes(opened), false, false);
    EXPECT_EQ(again.PrintInfo().FirstRow(), 3);
    EXPECT_EQ(again.PrintInfo().FirstCol(), 2);
}
