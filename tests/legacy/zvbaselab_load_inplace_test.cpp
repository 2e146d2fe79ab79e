/*
 * Tests of loading a file into a label that already holds another design. EveryKindFile writes a
 * file with many element kinds for a given version, HoldAnotherLabel fills the target with a
 * different design, and the first test compares the result with a new label that read the same
 * bytes. ExpectOwnedEdits then edits the loaded elements to show that their steps and serials
 * belong to the receiving label. The other tests check that a record is read a single time and
 * that a linked label is bound to the form's dataset with the definitions it already had.
 */
#include "legacy/zvdatatext.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvlayout.h"
#include "legacy/zvrect.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer.h"
#include "platform/ui_services.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_codes.h"
#include "tests/legacy/legacy_fixture_table.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Written into the file and expected in the message, so both sides use this one constant. No file
// may exist at this path.
const QString kMissingPicture = QStringLiteral("C:\\pictures\\missing.png");

// A failed ASSERT in a helper returns from the helper only; the calling test goes on and fails
// later on the missing file.
void WriteFileBytes(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

QByteArray SmallPng() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Boxes of one size, 1500 by 600. The callers shift them by 100 each, so two elements never share
// a position and a mix-up shows in the bytes and the drawing.
fixture::Common At(int32_t aX, int32_t aY, const char* aID) {
    fixture::Common c = fixture::Points(aX, aY, aX + 1500, aY + 600);
    c.ID = aID;
    return c;
}

// A file of aVersion whose header and parts differ from a new label's, with
// counters from version 20 and every element kind the version reads: texts,
// shapes, a bound rating, pictures (one missing, one embedded from 2800),
// a table, a layout with dividers (not in version 18, which reads its code
// as a question), linear and 2D codes and texts and QR codes of parts.
QByteArray EveryKindFile(int32_t aVersion, const QString& aBackground) {
    fixture::Header header;
    header.FileImage = aBackground;
    header.DetailName = QStringLiteral("Lines");
    header.LabelName = QStringLiteral("Lote");
    header.PaperName = QStringLiteral("Letter");
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    header.Snap = 1;
    header.Units = uint8_t(TZVUnits::unCM);
    fixture::Measure measure;
    measure.Width = 7000;
    measure.Height = 4200;
    measure.NuHor = 3;
    measure.PaperWidth = 21590;
    fixture::Title title;
    title.FontColor = 0x0000FF;
    title.Print = true;
    title.Text = QStringLiteral("Lote");
    fixture::Back back;
    back.Color = 0xEEEEEE;
    back.AlignLeft = 1200;
    back.AlignTop = 800;
    back.Print = true;
    fixture::Surface surface;
    surface.GridColor = 0x00FF00;
    surface.GridX = 500;
    surface.GridY = 250;
    surface.GridShow = true;
    surface.SelColor = 0xFF00FF;
    fixture::Frame frame;
    frame.Style = uint8_t(TZVFrameStyle::fsOneLine);
    frame.Color = 0x112233;
    frame.PenWidth = 20;
    fixture::Print print;
    print.NumLabs = 4;
    print.MarginColor = 0x00FF00;
    print.Orientation = 1;
    print.PrinterName = QStringLiteral("Zebra");
    print.ContinousPaper = true;
    fixture::Counter lot;
    lot.Name = "Lot";
    lot.NumFrom = 5;
    lot.Format = "000";
    fixture::Writer w(aVersion);
    w.HeaderRecord(header).MeasureRecord(measure).TitleRecord(title).BackRecord(back).SurfaceBlock(surface);
    w.FrameRecord(frame).U8(0).PrintRecord(print).CountersBlock({lot});

    const bool layouts = aVersion != 18;
    const bool embedded = aVersion >= 2800;
    // Must match the records written below: 17 are always there, the layout is left out of version
    // 18, and the embedded picture comes from 2800 on. So version 18 has 17, version 20 has 18 and
    // version 2810 has 19.
    w.I32(17 + int32_t(layouts) + int32_t(embedded));
    fixture::Data data;
    data.FontName = "Courier";
    fixture::TextFields text;
    text.Text = QStringLiteral("Café");
    w.Line(At(100, 100, "Line1"));
    w.Rect(At(200, 200, "Rectangle1"), 50, false, 0);
    w.Rank(At(300, 300, "Rank1"), fixture::BoundData("Lot"), 3, 1);
    w.Symbol(At(400, 400, "Symbol1"), data, 0x41, 0x2665, true, 3);
    fixture::Text(w, At(500, 500, "Text1"), data, text);
    fixture::AddText(w, At(600, 600, "AddText1"), data, text, QStringLiteral("Pré"), QStringLiteral("Post"));
    fixture::AskText(w, At(700, 700, "AskText1"), data, text, QStringLiteral("Name?"), QStringLiteral("Ana"));
    fixture::ListText(w, At(800, 800, "ListText1"), data, text, "Colours", QStringLiteral("Red"));
    fixture::Paragraph(w, At(900, 900, "Paragraph1"), data, text, 2);
    fixture::ImageFields missing;
    missing.FileImage = kMissingPicture;
    fixture::Image(w, At(1000, 1000, "Image1"), {}, missing);
    if (embedded) {
        fixture::ImageFields inside;
        inside.Embedded = true;
        inside.Graphic = SmallPng();
        fixture::Image(w, At(1100, 1100, "Image2"), {}, inside);
    }
    fixture::Table table;
    table.Record = At(1200, 1200, "Table1");
    fixture::Column column;
    column.Width = 60;
    column.Title = QStringLiteral("Qty");
    table.Columns = {column, column};
    fixture::ElementRecord(w, table);
    if (layouts) {
        fixture::Layout layout;
        layout.Record = At(1300, 1300, "Layout1");
        layout.Columns = {{fixture::Points(2000, 1300, 2000, 1900), 700}};
        layout.Rows = {{fixture::Points(1300, 1600, 2800, 1600), 300}};
        fixture::ElementRecord(w, layout);
    }
    fixture::BarCode(w, At(1400, 1400, "BarCode1"), data, {});
    fixture::Poly poly;
    poly.Parts.resize(2);
    poly.Parts[0].Text = QStringLiteral("Net ");
    poly.Parts[1].Text = QStringLiteral("250 g");
    fixture::PolyText(w, At(1500, 1500, "PolyText1"), poly);
    fixture::Pdf417(w, At(1600, 1600, "Pdf4171"), {}, "PDF417", 9, {30, 90, 300, 0, 300}, 3, 0, false);
    fixture::DataMatrix(w, At(1700, 1700, "DataMatrix1"), {}, "Data Matrix", 0, 0, {30, 30, 300, 300, 0});
    fixture::QRCode(w, At(1800, 1800, "QRCode1"), {}, QStringLiteral("QR"), 0, {30, 30, 300, 300, 0});
    fixture::QRCodePoly(w, At(1900, 1900, "QRCodePoly1"), {}, 0, {30, 30, 300, 300, 0},
                        {{true, false, QStringLiteral("t1"), {}, {}, "(01)"}});
    return w.Bytes();
}

// Another design: its own page set-up, units, counters and detail name, a
// layout with dividers and a selected box with a step to undo; modified.
void HoldAnotherLabel(TTestLab& aLab) {
    // The values differ from those EveryKindFile writes, such as inches against centimetres and
    // two counters against one, so whatever survives the load shows up in the comparison.
    aLab.Measure().SetLabelSizeMM(80, 40);
    aLab.Measure().SetPaperName(QStringLiteral("Mine"));
    aLab.Title().Text = QStringLiteral("Old");
    aLab.BackSurf().SetColor(0x00FF00);
    aLab.Frame().SetStyle(TZVFrameStyle::fsTwoLine);
    aLab.PrintInfo().PrinterName = QStringLiteral("Old printer");
    aLab.SetUnits(TZVUnits::unINCH);
    aLab.DetailName = QStringLiteral("Old lines");
    for (const char* name : {"A", "B"}) {
        auto counter = std::make_unique<TZVCounter>();
        counter->Name = QLatin1String(name);
        aLab.AddCounter(std::move(counter));
    }
    TZVLayout& layout = aLab.Add(std::make_unique<TZVLayout>(aLab));
    layout.SetPoint1(500, 500);
    layout.SetPoint2(5500, 3000);
    layout.SetColCount(3);
    AddEditedBox(aLab);
}

// The label drawn as its thumbnail, one line per primitive.
QString Drawn(TZVCustomLab& aLab) { return aLab.GetMetafile().List.Dump(); }

// Every element and layout divider of aLab belongs to it: a change records
// its step in aLab, whose undo gives back the bytes.
void ExpectOwnedEdits(TTestLab& aLab) {
    const QByteArray loaded = LabelFileBytes(aLab);
    // Elements are numbered from 1, so the last index is the count itself.
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i) {
        TZVElement& element = *aLab.GetElement(i);
        SCOPED_TRACE(element.ID().toStdString());
        EXPECT_EQ(&element.Owner(), &aLab);
        if (auto* layout = dynamic_cast<TZVLayout*>(&element)) {
            // Dividers stand between columns, so there is one fewer than columns: three columns
            // give dividers 1 and 2. Rows work the same way.
            for (int32_t c = 1; c < layout->ColCount(); ++c) EXPECT_EQ(&layout->GetColumn(c)->Owner(), &aLab);
            for (int32_t r = 1; r < layout->RowCount(); ++r) EXPECT_EQ(&layout->GetRow(r)->Owner(), &aLab);
        }
        // Flipping one bit always gives a different colour, so the setter cannot take this for a
        // change to the same value.
        element.SetColor(element.Color() ^ 0x10);
        ASSERT_GE(aLab.UndoCount(), 1);  // a poly text records its parts too
        while (aLab.UndoCount() > 0) aLab.UndoRedo(TZVURAction::urUndo);
        // Drops the redo steps that the undo loop left, so the next element starts from empty
        // lists.
        aLab.ClearUndoRedo();
        EXPECT_EQ(LabelFileBytes(aLab), loaded);
    }
    // A new element takes a serial no loaded one holds: undo finds elements by serial.
    TZVRect& added = aLab.Add(std::make_unique<TZVRect>(aLab));
    // If the serial were already taken by a loaded element, the lookup could give that one back
    // instead of the element just added.
    EXPECT_EQ(aLab.ElementBySerial(added.Serial), &added);
    // Removed without a step, unlike the removal below, whose last argument is true. The label is
    // back to its loaded content before the drawing is taken.
    aLab.RemoveElement(&added, false, false);
    const QString drawn = Drawn(aLab);
    ASSERT_TRUE(aLab.RemoveElement(aLab.GetElement(1), false, true));
    EXPECT_NE(Drawn(aLab), drawn);
    aLab.UndoRedo(TZVURAction::urUndo);
    // Equal bytes mean that the removed element is back with its data and also at its old place in
    // the list, since elements are written in order.
    EXPECT_EQ(LabelFileBytes(aLab), loaded);
    EXPECT_EQ(Drawn(aLab), drawn);
}

}  // namespace

// The label read in place of another is the one a new label reads from the
// file, whatever the other held, and its elements are its own.
TEST(ZVLabelLoadInPlace, EqualsAFreshReadOfTheFileAndEditsAsItsOwn) {
    QTemporaryDir folder;
    const QString background = folder.filePath("back.png");
    WriteFileBytes(background, SmallPng());
    const QString path = folder.filePath("label.eti");
    // Gives both labels the same text sizes, so the drawings do not depend on the fonts of the
    // machine. It is declared before the labels and so outlives them.
    TFixedTextMeasurer measurer;
    // Each version is loaded both ways: with an editor attached and migration off, and with no
    // editor and migration on.
    for (const bool designer : {false, true}) {
        for (int32_t version : fixture::Versions) {
            SCOPED_TRACE(
                QStringLiteral("version %1, %2").arg(version).arg(designer ? "designer" : "migration").toStdString());
            const QByteArray file = EveryKindFile(version, background);
            WriteFileBytes(path, file);
            // Declared before the label that points to it, so it is destroyed after that label.
            // The same holds for the second editor below.
            TFakeEditor freshEditor;
            TTestLab fresh;
            fresh.SetTextMeasurer(&measurer);
            if (designer) fresh.SetEditor(&freshEditor);
            fresh.LoadFromStream(file, false, !designer);

            TFakeEditor editor;
            // Starts at a value other than the 500 in the file, so the check after the load proves
            // that the grid came from the file.
            editor.Grid.IncX = 1000;
            TTestLab lab;
            lab.SetTextMeasurer(&measurer);
            if (designer) lab.SetEditor(&editor);
            // Called after the editor is attached, so in the designer pass the old design, with
            // its selection and its undo step, is built under that editor.
            HoldAnotherLabel(lab);
            int readData = 0;
            lab.OnReadData = [&](TZVCustomLab& aSender) {
                ++readData;
                EXPECT_EQ(&aSender, &lab);
                // The label held the paper name "Mine" until now, so finding "Letter" shows that
                // the event comes after the file's page set-up has been read.
                EXPECT_EQ(aSender.Measure().PaperName(), QStringLiteral("Letter"));
            };
            // The message list is shared, and loading the fresh label may already have reported
            // the missing picture. Clearing it here leaves only what LoadLabel says.
            DefaultUIServices().ClearMessages();
            lab.LoadLabel(path, false, !designer);

            ASSERT_EQ(lab.ElementCount(), fresh.ElementCount());
            EXPECT_EQ(LabelFileBytes(lab), LabelFileBytes(fresh));
            EXPECT_EQ(Drawn(lab), Drawn(fresh));
            EXPECT_EQ(lab.CounterCount(), version >= 20 ? 1 : 0);
            EXPECT_EQ(lab.FileVersion(), version);
            EXPECT_EQ(lab.Units(), TZVUnits::unCM);
            EXPECT_EQ(lab.DetailName, version >= 2700 ? QStringLiteral("Lines") : QString());
            EXPECT_EQ(lab.UndoCount(), 0);
            EXPECT_FALSE(lab.Modified());
            EXPECT_EQ(lab.Selected(), nullptr);
            EXPECT_EQ(readData, 1);
            // The designer says so once; a migration waits for nobody.
            const QStringList said{QStringLiteral("INVALID FILE : ") + kMissingPicture};
            EXPECT_EQ(DefaultUIServices().Messages(), designer ? said : QStringList());
            if (designer) {
                EXPECT_EQ(editor.Snap, 1);
                EXPECT_EQ(editor.Grid.IncX, 500);
                EXPECT_EQ(editor.SelColor, TColor(0xFF00FF));
            }
            // Comes last because it edits the label and empties its undo lists, which the checks
            // above still need untouched.
            ExpectOwnedEdits(lab);
        }
    }
}

// Each element record is read once, in the label that keeps it.
TEST(ZVLabelLoadInPlace, ReadsEachElementOnce) {
    // Counts the objects made by the factory. It is captured by reference and declared first, so
    // it is still alive whenever the classes are used.
    int made = 0;
    TZVElementClass counted{TZVEle::deRect,
                            QStringLiteral("TZVRect"),
                            [&made](TZVCustomLab& aOwner) {
                                ++made;
                                return std::make_unique<TZVRect>(aOwner, TZVMadeBy::Reader);
                            },
                            {}};
    std::vector<TZVElementClass> rows = ZVElementClasses().Rows();
    // Put in front because the first row with a matching code is the one used; at the end, the
    // library's own rectangle row would be found and nothing counted.
    rows.insert(rows.begin(), std::move(counted));
    const TZVElementClasses classes(std::move(rows));
    fixture::Writer w = fixture::Document(2810);
    w.I32(3);
    for (const char* id : {"A", "B", "C"}) w.Rect(At(100, 100, id), 0, false, 0);
    QTemporaryDir folder;
    const QString path = folder.filePath("boxes.eti");
    WriteFileBytes(path, w.Bytes());
    TTestLab lab;
    lab.SetElementClasses(classes);
    lab.LoadLabel(path, false, true);
    EXPECT_EQ(lab.ElementCount(), 3);
    // Three records, three objects. Reading the file into a trial label first and then again into
    // this one would give six.
    EXPECT_EQ(made, 3);
}

// A linked label finds its dataset among the form's, with the definitions
// this label holds, and the dataset is bound to this label.
TEST(ZVLabelLoadInPlace, BindsTheDatasetToThisLabel) {
    TOrdersForm form;
    for (double price : {1.5, 2.5, 3.5}) form.Orders.AppendRecord({price});
    TTestLab& lab = form.Lab;
    // These definitions are held by the label before the load. FloatAsDateTime on PRICE is what
    // the loaded text must pick up at the end.
    TZVDatasetItem& orders = lab.Datasets().Add();
    orders.SetName(QStringLiteral("Orders"));
    TZVFieldItem& price = orders.Fields().Add();
    price.SetName(QStringLiteral("PRICE"));
    price.FloatAsDateTime = true;
    lab.SetDataSet(&form.Orders);
    form.Orders.Open();
    // Moved off the first record so that RecNo 1 after the load can only come from the label
    // reopening the data.
    form.Orders.SetRecNo(3);
    // The names are collected instead of counted, as the test fixes only that the event is raised
    // and that it always carries the dataset's name.
    std::vector<QByteArray> assigned;
    lab.OnAssignedDataSet = [&](TZVCustomLab& aSender, const QByteArray& aName) {
        EXPECT_EQ(&aSender, &lab);
        assigned.push_back(aName);
    };
    // The file spells the name in capitals while the dataset is called Orders. The match must
    // ignore case, and the label then takes the dataset's own spelling.
    fixture::Writer w = fixture::LinkedDocument(QStringLiteral("ORDERS"));
    w.I32(1);
    fixture::Text(w, At(100, 100, "Price1"), fixture::BoundData("PRICE"), {});
    QTemporaryDir folder;
    const QString path = folder.filePath("linked.eti");
    WriteFileBytes(path, w.Bytes());

    lab.LoadLabel(path, false, false);
    EXPECT_EQ(lab.DataSet(), &form.Orders);
    EXPECT_EQ(lab.DatasetName, QStringLiteral("Orders"));
    EXPECT_TRUE(lab.DataValid());
    // Three rows were appended, so the last label to print is number 3.
    EXPECT_EQ(lab.PrintInfo().LastLab(), 3);
    EXPECT_FALSE(assigned.empty());
    for (const QByteArray& name : assigned) EXPECT_EQ(name, "Orders");
    EXPECT_TRUE(FirstElement<TZVDataText>(lab).FloatAsDateTime());
    // Closed first, as the label opens its data itself: open again at the first record.
    EXPECT_TRUE(form.Orders.Active());
    EXPECT_EQ(form.Orders.RecNo(), 1);
    // The dataset is destroyed while the label still refers to it, so this comes after everything
    // that reads from it.
    form.Form.DestroyComponent(&form.Orders);
    EXPECT_EQ(lab.DataSet(), nullptr);  // a freed dataset is forgotten
}
